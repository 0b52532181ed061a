#pragma once
// Audio players: a component that sounds clips on its object.
//
// A player has one clip of its own, started by `play` (once or in a loop) and restarted by
// a second `play`, and any number of one-shots on top that overlap freely: a new one never
// cuts off one still sounding. Volume and mute apply to everything the player sounds, at
// once, sounding voices included; a muted player keeps running silently, so its clip is
// heard again from where it has got to. Deactivating or destroying the player's object stops
// all of it. Sound runs in real time: a time scale of 0 does not hold it.
//
//   auto& music = object.add<engine::AudioPlayer>();
//   music.autoplay = false;
//   music.loop = true;
//   music.clip = assets.load<engine::AudioClip>("Audio/Music/Theme");
//   music.play();
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/component.h"

namespace engine {

class AudioPlayer final : public Cloneable<AudioPlayer> {
 public:
  AudioPlayer() = default;
  // A copy takes the clip and the settings; it is not sounding.
  AudioPlayer(const AudioPlayer& other);

  std::shared_ptr<const AudioClip> clip;  // the player's own clip, read by play()
  bool loop = false;                      // read by play()
  bool autoplay = true;               // plays the clip each time the player is enabled

  // 0..1, the gain of everything the player sounds.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool on);

  // Starts the clip from its beginning, stopping the previous pass of it; nothing sounds
  // without a clip. One-shots go on.
  void play();
  // Stops the clip and the one-shots.
  void stop();
  // Sounds `oneShot` once at the player's volume times `volumeScale`; nothing without a clip.
  void playOverlapping(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);

  // The player's own clip is sounding (muted or not); one-shots do not count.
  bool playing() const;
  // Seconds into the clip, within the current pass of a loop.
  double time() const;
  std::size_t overlappingSounding() const;

  void onActivate() override;
  void onDeactivate() override;

 private:
  struct OneShot {
    VoiceId voice = kNoVoice;
    float scale = 1.f;
  };

  // Null where the player cannot sound: a template's object outside any scene.
  AudioOutput* output() const;
  void applyLevels();
  void dropEndedOneShots(AudioOutput& out);

  float volume_ = 1.f;
  bool mute_ = false;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
