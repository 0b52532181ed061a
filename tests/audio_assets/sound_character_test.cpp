// Each committed sound sounds like what it is named after, measured from its spectrum: a
// coin pings brightly and rises, a win jingle climbs, a decline sinks softly, tape tears as
// noise, a box closes with a low thud; and the music's seam hides no click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/content_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kWindow = 1024;  // 46 ms at 22050 Hz, 21.5 Hz per bin

engine::Wav load(const std::string& name) {
  engine::WavResult result = engine::readWav(engine::defaultContentDir() / "Audio" / "SFX" / (name + ".wav"));
  EXPECT_TRUE(result.ok()) << result.error;
  return result.wav;
}

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * M_PI / double(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= turn) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// What one window of a sound holds.
struct Spectrum {
  double rms = 0;
  double dominantHz = 0;
  double centroidHz = 0;
  double flatness = 0;  // geometric over arithmetic mean of the magnitudes: 1 is white noise
};

Spectrum spectrumAt(const engine::Wav& wav, double seconds) {
  const auto from = std::min(std::size_t(seconds * wav.sampleRate), wav.samples.size() - kWindow);
  std::vector<std::complex<double>> bins(kWindow);
  Spectrum s;
  for (std::size_t i = 0; i < kWindow; ++i) {
    const double x = wav.samples[from + i];
    s.rms += x * x;
    bins[i] = x * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / kWindow));
  }
  s.rms = std::sqrt(s.rms / kWindow);
  fft(bins);
  const double binHz = double(wav.sampleRate) / kWindow;
  double sum = 0, weighted = 0, logSum = 0, loudest = 0;
  for (std::size_t k = 1; k < kWindow / 2; ++k) {
    const double m = std::abs(bins[k]);
    sum += m;
    weighted += m * double(k) * binHz;
    logSum += std::log(m + 1e-9);
    if (m > loudest) loudest = m, s.dominantHz = double(k) * binHz;
  }
  const double count = kWindow / 2 - 1;
  s.centroidHz = weighted / sum;
  s.flatness = std::exp(logSum / count) / (sum / count);
  return s;
}

// The windows, every 25 ms, that are within 15 dB of the sound's loudest one.
std::vector<Spectrum> body(const engine::Wav& wav) {
  std::vector<Spectrum> all;
  for (double t = 0; t + double(kWindow) / wav.sampleRate <= wav.seconds(); t += 0.025) all.push_back(spectrumAt(wav, t));
  const double loudest = std::max_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.rms < b.rms; })->rms;
  std::erase_if(all, [loudest](const Spectrum& s) { return s.rms < loudest * 0.178; });
  return all;
}

double mean(const std::vector<Spectrum>& windows, double Spectrum::*field) {
  double sum = 0;
  for (const auto& w : windows) sum += w.*field;
  return sum / double(windows.size());
}

enum class Pitch { Rises, Falls };

struct Character {
  const char* name;
  std::optional<Pitch> pitch;  // from the window at `early` to the one at `late`
  double early = 0, late = 0;
  std::optional<double> minCentroid, maxCentroid;
  std::optional<double> minFlatness, maxFlatness;  // noise above 0.4, tones below 0.1
};

const std::vector<Character> kCharacters = {
    // A bright two-note ping that goes up.
    {"Coin", Pitch::Rises, 0.01, 0.15, 1200.0, {}, {}, 0.1},
    // A jingle climbing through its notes.
    {"Win", Pitch::Rises, 0.02, 0.30, {}, {}, {}, 0.1},
    {"Upgrade", Pitch::Rises, 0.02, 0.25, {}, {}, {}, 0.1},
    {"GetSkin", Pitch::Rises, 0.01, 0.35, 1000.0, {}, {}, {}},
    // Soft and sinking.
    {"Decline", Pitch::Falls, 0.02, 0.22, {}, 800.0, {}, 0.1},
    {"Lose", Pitch::Falls, 0.05, 1.10, {}, {}, {}, {}},
    {"ItemDrop", Pitch::Falls, 0.0, 0.12, {}, {}, {}, {}},
    // Tape tearing: bright noise.
    {"BoxTape", {}, 0, 0, 2500.0, {}, 0.5, {}},
    {"CartAppear", {}, 0, 0, 2000.0, {}, 0.4, {}},
    // Cardboard folding shut: low.
    {"BoxClosed", {}, 0, 0, {}, 600.0, {}, {}},
    {"GrabItem", Pitch::Rises, 0.0, 0.06, {}, {}, {}, 0.1},
};

TEST(SoundCharacter, EachEffectSoundsLikeItsName) {
  for (const Character& c : kCharacters) {
    SCOPED_TRACE(c.name);
    const engine::Wav wav = load(c.name);
    ASSERT_GT(wav.samples.size(), kWindow);
    if (c.pitch) {
      const double from = spectrumAt(wav, c.early).dominantHz, to = spectrumAt(wav, c.late).dominantHz;
      if (*c.pitch == Pitch::Rises) {
        EXPECT_GT(to, from * 1.05) << from << " Hz to " << to << " Hz";
      } else {
        EXPECT_LT(to, from / 1.05) << from << " Hz to " << to << " Hz";
      }
    }
    const auto windows = body(wav);
    ASSERT_FALSE(windows.empty());
    const double centroid = mean(windows, &Spectrum::centroidHz), flatness = mean(windows, &Spectrum::flatness);
    if (c.minCentroid) { EXPECT_GT(centroid, *c.minCentroid); }
    if (c.maxCentroid) { EXPECT_LT(centroid, *c.maxCentroid); }
    if (c.minFlatness) { EXPECT_GT(flatness, *c.minFlatness); }
    if (c.maxFlatness) { EXPECT_LT(flatness, *c.maxFlatness); }
  }
}

TEST(SoundCharacter, TheDeclineIsQuieterThanTheAcceptBesideIt) {
  auto peak = [](const engine::Wav& wav) {
    int p = 0;
    for (auto s : wav.samples) p = std::max(p, std::abs(int(s)));
    return p;
  };
  EXPECT_LT(peak(load("Decline")), peak(load("Accept")));
}

// A click at the seam would be a burst of high frequencies there: the sample-to-sample
// change around the seam stays within what the music does elsewhere.
TEST(SoundCharacter, TheMusicSeamHidesNoClick) {
  const engine::Wav music = load("Supermarket");
  const auto& s = music.samples;
  const std::size_t n = s.size(), span = std::size_t(music.sampleRate / 200);  // 5 ms
  ASSERT_GT(n, 4 * span);
  auto roughness = [&](std::size_t centre) {  // mean absolute second difference, wrapping
    double sum = 0;
    for (std::size_t k = 0; k < 2 * span; ++k) {
      const std::size_t i = (centre + n - span + k) % n;
      sum += std::abs(int(s[(i + 1) % n]) - 2 * int(s[i]) + int(s[(i + n - 1) % n]));
    }
    return sum / double(2 * span);
  };
  std::vector<double> elsewhere;
  for (std::size_t c = span * 4; c + span * 4 < n; c += span) elsewhere.push_back(roughness(c));
  std::sort(elsewhere.begin(), elsewhere.end());
  const double p90 = elsewhere[elsewhere.size() * 9 / 10];
  EXPECT_LE(roughness(0), p90) << "the seam is rougher than nine tenths of the music";
}

}  // namespace
