/*
 * Turns the bytes of a WAV file into a clip for the asset store, and derives a clip's short name
 * from its asset path.
 */
#include "engine/audio/audio_clip.h"

#include <span>

#include "engine/log.h"

namespace engine {

std::string AudioClip::name() const {
  const size_t slash = path.rfind('/');
  // A path without a slash is its own name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Asset> readAudioClip(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  WavResult result = decodeWav(std::span<const std::uint8_t>(data, bytes.size()));
  if (!result.ok()) {
    Log::warning(result.error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(result.wav));
}

}  // namespace engine
