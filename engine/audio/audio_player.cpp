/*
 * Passes a player's calls on to the engine's output and keeps only voice ids: one for its own clip
 * and a list for the one-shots. The output is looked up through the object's scene on each call,
 * so outside a scene nothing sounds, though volume and mute are still stored. Ids of ended
 * one-shots stay in the list until a level change, a new one-shot or stop() clears them.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

// The voice ids keep their defaults; with the original's ids, a copy would stop or change the
// original's sounds.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : Cloneable(other),
      clip(other.clip),
      loop(other.loop),
      autoplay(other.autoplay),
      volume_(other.volume_),
      mute_(other.mute_) {}

AudioOutput* AudioPlayer::output() const {
  Scene* scene = object().scene();
  return scene ? &audioOutput(scene->engine()) : nullptr;
}

void AudioPlayer::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  applyLevels();
}

void AudioPlayer::setMute(bool on) {
  mute_ = on;
  applyLevels();
}

void AudioPlayer::applyLevels() {
  // Returns before output() because asking for the output installs a headless one when none is
  // there.
  if (voice_ == kNoVoice && oneShots_.empty()) return;
  AudioOutput* out = output();
  if (!out) return;
  dropEndedOneShots(*out);
  if (voice_ != kNoVoice) out->setVolume(voice_, volume_, mute_);
  // The scale is kept per shot so that a later volume change keeps the proportion: volume 0.5 with
  // scale 0.5 gives 0.25.
  for (const OneShot& shot : oneShots_) out->setVolume(shot.voice, volume_ * shot.scale, mute_);
}

void AudioPlayer::play() {
  AudioOutput* out = output();
  if (!out) return;
  if (voice_ != kNoVoice) out->stop(voice_);
  // A refused start also leaves kNoVoice here, so playing() is then false.
  voice_ = clip ? out->start(clip, {volume_, mute_, loop}) : kNoVoice;
}

void AudioPlayer::stop() {
  if (voice_ == kNoVoice && oneShots_.empty()) return;
  AudioOutput* out = output();
  if (!out) return;
  if (voice_ != kNoVoice) out->stop(voice_);
  for (const OneShot& shot : oneShots_) out->stop(shot.voice);
  voice_ = kNoVoice;
  oneShots_.clear();
}

void AudioPlayer::playOverlapping(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  AudioOutput* out = output();
  if (!out || !oneShot) return;
  // Pruning before each new one-shot keeps the list from growing with every sound played.
  dropEndedOneShots(*out);
  const float scale = std::clamp(volumeScale, 0.f, 1.f);
  if (VoiceId voice = out->start(std::move(oneShot), {volume_ * scale, mute_, false}); voice != kNoVoice)
    oneShots_.push_back({voice, scale});
}

bool AudioPlayer::playing() const {
  if (voice_ == kNoVoice) return false;
  AudioOutput* out = output();
  return out && out->isSounding(voice_);
}

double AudioPlayer::time() const {
  if (voice_ == kNoVoice) return 0;
  AudioOutput* out = output();
  return out ? out->position(voice_) : 0;
}

std::size_t AudioPlayer::overlappingSounding() const {
  if (oneShots_.empty()) return 0;
  AudioOutput* out = output();
  if (!out) return 0;
  // The list may still hold ended voices, so the output is asked about each one.
  return std::size_t(std::count_if(oneShots_.begin(), oneShots_.end(),
                                   [out](const OneShot& shot) { return out->isSounding(shot.voice); }));
}

void AudioPlayer::dropEndedOneShots(AudioOutput& out) {
  std::erase_if(oneShots_, [&out](const OneShot& shot) { return !out.isSounding(shot.voice); });
}

void AudioPlayer::onActivate() {
  if (autoplay && clip) play();
}

void AudioPlayer::onDeactivate() { stop(); }

}  // namespace engine
