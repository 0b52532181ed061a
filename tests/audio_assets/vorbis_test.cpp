// The shipped Ogg Vorbis sounds: each decodes to the clip it was encoded from (same rate,
// channels and length, the waveform close), and bytes that are no Vorbis stream are an error,
// never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/vorbis.h"
#include "engine/audio/wav.h"
#include "engine/content_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path encodedSounds() {
  const char* build = std::getenv("SUPERMARKET_BUILD");
  return fs::path(build && *build ? build : TEST_BINARY_DIR) / "sounds";
}

double energy(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += double(s) * s;
  return std::max(sum, 1.0);
}

// Signal to error, in decibels, of the decoded waveform against the original. The codec keeps
// how noise sounds, not its waveform: noisy clips (tape, cheering) score low, a shifted or
// garbled stream lower still.
double signalToError(const std::vector<std::int16_t>& original, const std::vector<std::int16_t>& decoded) {
  std::vector<std::int16_t> error(original.size());
  for (std::size_t i = 0; i < original.size(); ++i) error[i] = std::int16_t((original[i] - decoded[i]) / 2);
  return 10 * std::log10(energy(original) / (4 * energy(error)));
}

double loudnessDifference(const std::vector<std::int16_t>& original, const std::vector<std::int16_t>& decoded) {
  return std::abs(10 * std::log10(energy(decoded) / energy(original)));
}

}  // namespace

TEST(VorbisSounds, EachDecodesToTheClipItWasEncodedFrom) {
  const fs::path committed = engine::defaultContentDir() / "Audio" / "SFX";
  std::size_t clips = 0;
  for (const auto& entry : fs::directory_iterator(committed)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++clips;
    const engine::WavResult original = engine::readWav(entry.path());
    ASSERT_TRUE(original.ok()) << original.error;
    const fs::path ogg = encodedSounds() / (name + ".ogg");
    ASSERT_TRUE(fs::exists(ogg)) << ogg << " is missing; build the 'sounds' target (a full build does)";
    const engine::WavResult decoded = engine::decodeVorbis(fileBytes(ogg));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.wav.sampleRate, original.wav.sampleRate);
    EXPECT_EQ(decoded.wav.channels, original.wav.channels);
    ASSERT_EQ(decoded.wav.frames(), original.wav.frames());
    EXPECT_GT(signalToError(original.wav.samples, decoded.wav.samples), 6.0);
    EXPECT_LT(loudnessDifference(original.wav.samples, decoded.wav.samples), 1.0);
  }
  EXPECT_EQ(clips, 16u);
}

TEST(VorbisSounds, BytesThatAreNoStreamAreAnError) {
  const std::vector<std::uint8_t> wav = fileBytes(engine::defaultContentDir() / "Audio" / "SFX" / "Coin.wav");
  std::vector<std::uint8_t> ogg = fileBytes(encodedSounds() / "Coin.ogg");
  ASSERT_GT(ogg.size(), 64u);
  std::vector<std::uint8_t> headerOnly(ogg.begin(), ogg.begin() + 64);
  std::vector<std::uint8_t> scrambled = ogg;
  for (std::size_t i = 0; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"nothing", {}}, {"a WAV file", wav}, {"the first page cut short", headerOnly}, {"scrambled bytes", scrambled}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::WavResult result = engine::decodeVorbis(c.bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.wav.samples.empty());
  }
}
