#pragma once
// PCM WAV files: a bounds-checked reader (8/16-bit, mono/stereo) and a 16-bit writer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit frames whatever the file's sample size was.
struct Wav {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  std::size_t frames() const;
  double seconds() const;
};

// Either a sound or the reason there is none; never both.
struct WavResult {
  Wav wav;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Chunks other than "fmt " and "data" are skipped; anything malformed or cut short is an error.
WavResult decodeWav(std::span<const std::uint8_t> bytes);
WavResult readWav(const std::filesystem::path& path);

// Always writes 16-bit PCM with the minimal header. An empty error means success.
std::string encodeWav(const Wav& wav, std::vector<std::uint8_t>& out);
std::string writeWav(const std::filesystem::path& path, const Wav& wav);

}  // namespace engine
