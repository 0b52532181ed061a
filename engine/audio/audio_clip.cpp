/*
 * Both asset readers turn a file's bytes into a clip through one shared helper, differing only in
 * the decoder they pass.
 */
#include "engine/audio/audio_clip.h"

#include <span>

#include "engine/audio/vorbis.h"

namespace engine {

std::string AudioClip::name() const {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

AssetRead clipFrom(const std::string& bytes, WavResult (*decode)(std::span<const std::uint8_t>)) {
  if (bytes.empty()) return AssetRead::Unreadable("the file is empty");
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The span borrows the string's memory; the samples outlive it in the result's own vector.
  WavResult result = decode(std::span<const std::uint8_t>(data, bytes.size()));
  if (!result.ok()) return AssetRead::Unreadable(result.error);
  // The clip's path is still empty here, and so is name(), until Assets::load sets it.
  return std::make_shared<AudioClip>(std::move(result.wav));
}

}  // namespace

AssetRead readAudioClip(const std::string& bytes) { return clipFrom(bytes, decodeWav); }

AssetRead readVorbisClip(const std::string& bytes) { return clipFrom(bytes, decodeVorbis); }

}  // namespace engine
