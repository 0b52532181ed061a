// The committed sound files: they are exactly what the synthesiser renders, they are all there,
// audible and unclipped, and the music loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/content_dir.h"

namespace {

namespace fs = std::filesystem;

// Names are file names without the extension. A clip added to the synthesiser must be added here
// too, because ListsEveryClipItWrote compares the number of files written with this list plus the
// music.
const std::vector<std::string> kEffects = {"Accept",   "Upgrade",        "Coin",         "Decline",   "Win",
                                           "Lose",     "Random",         "GetSkin",      "GrabItem",  "Finish_Hole_01",
                                           "Finish_Cheer", "BoxClosed",  "BoxTape",      "ItemDrop",  "CartAppear"};
// Kept apart from the effects because its rules are the opposite: at least 30 s long and at full
// level at both ends, where an effect stays under 3 s and begins and ends at zero.
const std::string kMusic = "Supermarket";

std::vector<std::string> allClips() {
  std::vector<std::string> names = kEffects;
  names.push_back(kMusic);
  return names;
}

const fs::path kCommitted = engine::defaultContentDir() / "Audio" / "SFX";
constexpr int kRate = 22050;
constexpr int kMinusOneDbfs = 29204;  // 32768 * 10^(-1/20)

fs::path wavIn(const fs::path& folder, const std::string& name) { return folder / (name + ".wav"); }

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers have to check for that themselves.
std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int peakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // Widening to int first matters for -32768, whose absolute value does not fit 16 bits.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// The environment variable wins over the directory compiled in; set but empty, it counts as not
// set.
fs::path synthBinary() {
  const char* build = std::getenv("SUPERMARKET_BUILD");
  return fs::path(build && *build ? build : TEST_BINARY_DIR) / "synth";
}

// Renders every clip once into a private folder for the whole suite.
class SynthOutput : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. It reports nothing itself: on an early return folder_
  // stays empty or exitCode_ stays -1, and SetUp() turns that into a failure with a message.
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "synth_output_XXXXXX").string();
    // mkdtemp() writes the generated name over the X's in place, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    fs::path synth = synthBinary();
    if (!fs::exists(synth)) return;
    // The quotes keep paths with spaces whole in the shell. The listing lands beside the clips,
    // but its .txt extension keeps it out of the count of .wav files.
    std::string command = "'" + synth.string() + "' '" + folder_.string() + "' > '" + (folder_ / "listing.txt").string() + "'";
    exitCode_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // The folder is empty if it was never created, and then there is nothing to remove. The
    // error_code overload reports a failed removal without throwing.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  // The checks follow the order in which the set-up can fail, so the first message names the real
  // cause: without the tool, the exit code would be -1 as well.
  void SetUp() override {
    ASSERT_FALSE(folder_.empty()) << "cannot make a temporary folder";
    ASSERT_TRUE(fs::exists(synthBinary())) << "the synth tool is not built at " << synthBinary()
                                           << "; build the 'synth' target (a full build does)";
    ASSERT_EQ(exitCode_, 0) << "synth failed";
  }

  // Static because the folder and the exit code outlive each test's fixture object; the tests only
  // read them.
  static inline fs::path folder_;
  static inline int exitCode_ = -1;
};

TEST_F(SynthOutput, RendersTheCommittedFilesByteForByte) {
  for (const std::string& name : allClips()) {
    SCOPED_TRACE(name);
    std::string rendered = fileBytes(wavIn(folder_, name));
    // Without this, a clip missing from both folders would compare as two equal empty strings and
    // pass.
    ASSERT_FALSE(rendered.empty());
    // Comparing inside EXPECT_TRUE keeps the contents of both files out of the failure message,
    // which EXPECT_EQ would print.
    EXPECT_TRUE(rendered == fileBytes(wavIn(kCommitted, name)))
        << "content/Audio/SFX/" << name << ".wav differs from what synth renders now; run synth content/Audio/SFX";
  }
}

TEST_F(SynthOutput, ListsEveryClipItWrote) {
  std::string listing = fileBytes(folder_ / "listing.txt");
  // The space marks the end of the name, so a longer name that starts the same way does not count
  // as a match.
  for (const std::string& name : allClips()) EXPECT_NE(listing.find(name + " "), std::string::npos) << name;
  std::size_t wavs = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) wavs += entry.path().extension() == ".wav";
  // Catches a clip that is rendered but missing from the lists above, which the loop over known
  // names cannot notice.
  EXPECT_EQ(wavs, allClips().size());
}

TEST(SoundFiles, EveryClipIsThereAudibleAndUnclipped) {
  std::uintmax_t totalBytes = 0;
  for (const std::string& name : allClips()) {
    SCOPED_TRACE(name);
    engine::WavResult clip = engine::readWav(wavIn(kCommitted, name));
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.wav.channels, 1);
    EXPECT_EQ(clip.wav.sampleRate, kRate);
    int peak = peakOf(clip.wav.samples);
    EXPECT_LT(peak, kMinusOneDbfs);
    // A quarter of the ceiling is 7301, about 12 dB below it.
    EXPECT_GT(peak, kMinusOneDbfs / 4) << "hardly audible";
    // Loudness is judged against the clip's own peak: with a peak of 20000, samples beyond 2000
    // either way count, and more than a tenth of the clip must be that loud.
    std::size_t loud = std::size_t(std::count_if(clip.wav.samples.begin(), clip.wav.samples.end(),
                                                 [peak](std::int16_t s) { return std::abs(int(s)) > peak / 10; }));
    EXPECT_GT(loud, clip.wav.samples.size() / 10) << "mostly silence";
    totalBytes += fs::file_size(wavIn(kCommitted, name));
  }
  // At 16 bits a sample, 30 s of mono music alone takes 30 × 22050 × 2 = 1,323,000 bytes, so a
  // longer piece soon uses up what is left for the effects.
  EXPECT_LT(totalBytes, 2'000'000u);
}

TEST(SoundFiles, EffectsAreShortAndStartAndEndInSilence) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    engine::WavResult clip = engine::readWav(wavIn(kCommitted, name));
    ASSERT_TRUE(clip.ok()) << clip.error;
    ASSERT_FALSE(clip.wav.samples.empty());
    EXPECT_LT(clip.wav.seconds(), 3.0);
    // Exactly zero at both ends, as a jump between silence and the first or last sample would be
    // heard as a click.
    EXPECT_EQ(clip.wav.samples.front(), 0);
    EXPECT_EQ(clip.wav.samples.back(), 0);
  }
}

TEST(SoundFiles, MusicLoopsWithoutAClick) {
  engine::WavResult music = engine::readWav(wavIn(kCommitted, kMusic));
  ASSERT_TRUE(music.ok()) << music.error;
  const std::vector<std::int16_t>& s = music.wav.samples;
  EXPECT_GE(music.wav.seconds(), 30.0);
  // Keeps s.size() - 1 from wrapping round and the average below from dividing by zero.
  ASSERT_GT(s.size(), 2u);

  std::vector<int> steps(s.size() - 1);
  // The subtraction is done in int because two 16-bit samples can lie up to 65535 apart.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::abs(int(s[i + 1]) - int(s[i]));
  double typical = std::accumulate(steps.begin(), steps.end(), 0.0) / double(steps.size());
  int seam = std::abs(int(s.front()) - int(s.back()));
  // The wrap from last to first sample is measured against the music's own average step: with an
  // average of 300, a jump of up to 600 passes.
  EXPECT_LE(seam, 2.0 * typical) << "the jump from the last sample to the first stands out";

  // The level around the seam matches the level elsewhere: nothing fades out or in at the ends.
  auto meanLevel = [&s](std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += std::abs(int(s[i]));
    return sum / double(count);
  };
  const std::size_t quarterSecond = kRate / 4;
  double whole = meanLevel(0, s.size());
  // With an average level of 3000, the first and the last quarter second must each stay above
  // 1000. That leaves room for a softer passage but not for near silence at the loop point.
  EXPECT_GT(meanLevel(0, quarterSecond), whole / 3);
  EXPECT_GT(meanLevel(s.size() - quarterSecond, quarterSecond), whole / 3);
}

}  // namespace
