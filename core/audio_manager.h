#pragma once
// All sound of the game: one looping music track and fifteen short effects, on two audio
// players of the manager's own object. `Preload` (run by the boot sequence) makes the
// players and loads every clip from "Audio/SFX/"; afterwards screens and gameplay play an
// effect by its SFX value, boot starts the music, and the settings dialog mutes everything
// or the music alone.
// Requests made before the preload has made the players and tables do nothing, and a clip
// that failed to load plays nothing. Clips whose files are still on their way (the asset
// store says they arrive later) are silent until they are in; then they load, and the music,
// if it was asked for meanwhile, starts.
//
//   co_await AudioManager::Instance()->Preload();
//   AudioManager::Instance()->PlaySFX(SFX::COIN);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/object.h"
#include "engine/routine.h"

// The sound effects; each names a clip (see SBSFX).
enum class SFX {
  ACCEPT = 0,
  BUY = 1,
  COIN = 2,
  DECLINE = 3,
  WIN = 4,
  LOSE = 5,
  RANDOM = 6,
  GETSKIN = 7,
  GRABITEM = 8,
  FINISH = 9,
  FINISH_CHEER = 10,
  CLOSE = 11,
  TAPE = 12,
  ITEMDROP = 13,
  CARTAPPEAR = 14,
};

// The music tracks.
enum class BGM { BGM = 0 };

class AudioManager final : public SingletonComponent<AudioManager> {
 public:
  AudioManager() = default;
  // A copy takes nothing: players and clips are made by its own preload.
  AudioManager(const AudioManager& other) : SingletonComponent(other) {}

  // Makes the players and loads the clips one after another in SFX order, then the music.
  // It does not start the music. A second run keeps the players and reloads the clips. It
  // does not wait for clips that arrive later: its own routine loads those when they come.
  engine::Routine Preload();
  // Loops the track from its beginning; again from the beginning on a second call.
  void PlayBGM(BGM bgm);
  // Plays the effect once at full volume over whatever is sounding.
  void PlaySFX(SFX sfx);
  // True silences the music and every effect, those sounding included; the music keeps its
  // place. Stores the opposite as GameManager's Sound, in the saved record.
  void MuteSound(bool sound);
  // True silences the music alone, which keeps its place; stores the opposite as GameManager's
  // BGM. The music is heard while both Sound and BGM are on.
  void MuteBGM(bool sound);

  // For tests and tools: what the preload made (empty before it).
  engine::Ref<engine::AudioPlayer> sfxPlayer() const { return audioSourceSFX; }
  engine::Ref<engine::AudioPlayer> bgmPlayer() const { return audioSourceBGM; }
  const std::vector<std::shared_ptr<engine::AudioClip>>& sfxClips() const { return SFXClip; }
  const std::vector<std::shared_ptr<engine::AudioClip>>& bgmClips() const { return BGMClip; }

  static constexpr const char* kMusicClip = "Supermarket";

 private:
  // The clip name of an effect number; empty for any other number.
  static std::string SBSFX(int tag);
  static engine::Routine LoadAll(engine::Ref<AudioManager> self);
  // Loads the clip of every empty slot, effects in SFX order, then the music.
  static engine::Routine FillEmptySlots(engine::Ref<AudioManager> self);
  // Waits for the sound folder to arrive, then fills the slots and starts the music asked for.
  static engine::Routine LoadLateClips(engine::Ref<AudioManager> self);
  engine::Ref<engine::AudioPlayer> attachPlayer();

  std::vector<std::shared_ptr<engine::AudioClip>> SFXClip;
  std::vector<std::shared_ptr<engine::AudioClip>> BGMClip;
  engine::Ref<engine::AudioPlayer> audioSourceBGM;
  engine::Ref<engine::AudioPlayer> audioSourceSFX;
  bool musicMuted_ = false;  // by MuteBGM; the music player is muted by either switch
  std::optional<BGM> musicAsked_;  // by PlayBGM, for a track that arrives later
};
