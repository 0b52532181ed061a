/*
 * Turns a whole Ogg Vorbis file held in memory into the same result type the WAV reader gives,
 * through a single stb_vorbis call whose output buffer is copied into the result.
 */
#include "engine/audio/vorbis.h"

#include <cstdlib>
#include <limits>
#include <memory>

// The decoder's own code is compiled here, once; it reads memory only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

WavResult decodeVorbis(std::span<const std::uint8_t> bytes) {
  WavResult result;
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
    result.error = "Ogg Vorbis: file too large";
    return result;
  }
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &decoded);
  // The decoder allocates its output with malloc. Owning it before the checks frees it on the
  // error returns as well.
  const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  if (frames < 0 || !decoded) {
    result.error = "Ogg Vorbis: not a readable stream";
    return result;
  }
  if (channels < 1 || channels > 2 || rate <= 0) {
    result.error = "Ogg Vorbis: unsupported channel count or sample rate";
    return result;
  }
  result.wav.sampleRate = rate;
  result.wav.channels = channels;
  // The frame count is per channel: 1000 stereo frames copy 2000 samples.
  result.wav.samples.assign(decoded, decoded + std::size_t(frames) * std::size_t(channels));
  return result;
}

}  // namespace engine
