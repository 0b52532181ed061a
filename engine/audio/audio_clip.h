#pragma once
// A sound loaded from the asset store ("Audio/SFX/Coin" reads Coin.ogg, or Coin.wav, under the
// content folder). Clips are immutable once read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/wav.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  explicit AudioClip(Wav sound) : sound_(std::move(sound)) {}

  // The last part of the asset path: "Coin" for "Audio/SFX/Coin".
  std::string name() const;
  int sampleRate() const { return sound_.sampleRate; }
  int channels() const { return sound_.channels; }
  // Interleaved frames.
  const std::vector<std::int16_t>& samples() const { return sound_.samples; }
  double length() const { return sound_.seconds(); }  // seconds
  const Wav& sound() const { return sound_; }

 private:
  Wav sound_;
};

// The asset store's reader for ".wav" files: a clip, or why there is none (an empty file, bytes
// that are no PCM WAV file a sound device could play).
AssetRead readAudioClip(const std::string& bytes);
// The same for ".ogg" files (Ogg Vorbis), which are read before a ".wav" of the same name.
AssetRead readVorbisClip(const std::string& bytes);

}  // namespace engine
