#include "engine/audio/audio_clip.h"

#include <span>


namespace engine {

std::string AudioClip::name() const {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

AssetRead readAudioClip(const std::string& bytes) {
  if (bytes.empty()) return AssetRead::Unreadable("the file is empty");
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  WavResult result = decodeWav(std::span<const std::uint8_t>(data, bytes.size()));
  if (!result.ok()) return AssetRead::Unreadable(result.error);
  return std::make_shared<AudioClip>(std::move(result.wav));
}

}  // namespace engine
