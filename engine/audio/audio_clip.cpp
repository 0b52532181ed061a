#include "engine/audio/audio_clip.h"

#include <span>

#include "engine/audio/vorbis.h"
#include "engine/log.h"

namespace engine {

std::string AudioClip::name() const {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::shared_ptr<Asset> clipFrom(WavResult result) {
  if (!result.ok()) {
    Log::warning(result.error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(result.wav));
}

std::span<const std::uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::shared_ptr<Asset> readAudioClip(const std::string& bytes) { return clipFrom(decodeWav(asBytes(bytes))); }

std::shared_ptr<Asset> readVorbisClip(const std::string& bytes) { return clipFrom(decodeVorbis(asBytes(bytes))); }

}  // namespace engine
