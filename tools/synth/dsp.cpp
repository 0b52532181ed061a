#include "tools/synth/dsp.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

constexpr std::int64_t kOneQ30 = std::int64_t(1) << 30;

// Odd quintic through sin(pi/2 * x) on [0, 1] with exact value and zero slope at x = 1;
// error below 4e-4, far under what 16-bit output can show as distortion.
constexpr std::int64_t kSinA = 1686629713;  // pi/2
constexpr std::int64_t kSinB = 688904866;   // (1 + 4c) / 2
constexpr std::int64_t kSinC = 76016977;    // pi/2 - 3/2

std::int32_t quarterSine(std::int64_t xQ30) {
  std::int64_t x2 = (xQ30 * xQ30) >> 30;
  std::int64_t inner = kSinB - ((x2 * kSinC) >> 30);
  std::int64_t poly = kSinA - ((x2 * inner) >> 30);
  return std::int32_t(((xQ30 * poly) >> 30) >> 15);
}

// Phase steps of MIDI notes 120..131; lower octaves halve them.
constexpr std::array<std::uint32_t, 12> kTopOctaveSteps = {
    1630727614u, 1727695724u, 1830429858u, 1939272882u, 2054588048u, 2176760211u,
    2306197109u, 2443330725u, 2588618730u, 2742546010u, 2905626283u, 3078403812u};

constexpr std::uint32_t kNyquistStep = 0x80000000u;

constexpr std::int64_t kLn2Q30 = 744261118;
constexpr std::int64_t kMinusTenthDbQ30 = 1061450803;  // 10^(-0.1/20)
constexpr std::int64_t kTwoPiQ16 = 411775;

}  // namespace

std::int32_t sine(std::uint32_t phase) {
  std::uint32_t quadrant = phase >> 30;
  std::int64_t within = phase & 0x3FFFFFFFu;  // Q30 position inside the quadrant
  std::int64_t x = (quadrant & 1) ? kOneQ30 - within : within;
  std::int32_t value = quarterSine(x);
  return quadrant >= 2 ? -value : value;
}

std::int32_t triangle(std::uint32_t phase) {
  // Shifted a quarter so it starts at zero and rises, like the sine.
  std::uint32_t p = phase + 0x40000000u;
  std::int32_t ramp = std::int32_t(p >> 15) - 65536;  // -65536..65535
  return (ramp < 0 ? -ramp : ramp) - 32768;
}

std::int32_t saw(std::uint32_t phase) { return std::int32_t(phase >> 16) - 32768; }

std::uint32_t noteStep(int note) {
  note = std::clamp(note, 0, 131);
  return kTopOctaveSteps.at(std::size_t(note % 12)) >> (10 - note / 12);
}

std::uint32_t hzStep(int hz) {
  hz = std::clamp(hz, 0, kRate / 2 - 1);
  return std::uint32_t((std::uint64_t(hz) << 32) / kRate);
}

std::uint32_t scaledStep(std::uint32_t step, int ratio256) {
  std::uint64_t scaled = std::uint64_t(step) * std::uint64_t(std::max(ratio256, 0)) / 256;
  return scaled >= kNyquistStep ? 0 : std::uint32_t(scaled);
}

std::int32_t gainOfTenthsDb(int tenthsBelow) {
  std::int64_t gain = kOneQ30;
  for (int i = 0; i < tenthsBelow; ++i) gain = (gain * kMinusTenthDbQ30) >> 30;
  return std::int32_t(gain >> 15);
}

std::int64_t halvingFactor(int halfLife) {
  // 2^(-1/h) is 1 - ln2/h to first order; close enough for the half-lives a sound needs.
  if (halfLife <= 0) return kOneQ30;
  return std::max<std::int64_t>(kOneQ30 - kLn2Q30 / halfLife, 0);
}

std::uint32_t Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

int Noise::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + int(next() % std::uint32_t(hi - lo + 1));
}

Envelope::Envelope(const EnvelopeShape& shape) : shape_(shape), factor_(halvingFactor(shape.halfLife)) {}

std::int32_t Envelope::next() {
  int t = at_++;
  if (t >= shape_.length) return 0;
  std::int64_t gain = level_ >> 15;
  if (t >= shape_.attack) level_ = (level_ * factor_) >> 30;
  if (t < shape_.attack) gain = gain * t / shape_.attack;
  int untilEnd = shape_.length - t;
  if (untilEnd < shape_.release) gain = gain * untilEnd / shape_.release;
  return std::int32_t(gain);
}

void StateVariableFilter::setCutoff(int hz) {
  // 2*sin(pi*fc/(2*rate)) for the doubled inner rate; kept at most 1, where this form stays stable.
  std::int64_t tune = 4 * std::int64_t(sine(hzStep(hz) / 4));
  tune_ = std::clamp<std::int64_t>(tune, 0, 65536);
}

std::int32_t StateVariableFilter::process(std::int32_t in, FilterMode mode) {
  // Bounds keep a ringing filter from running away on an extreme input.
  constexpr std::int64_t kLimit = std::int64_t(1) << 24;
  std::int64_t high = 0;
  // Two passes per sample: this filter form drifts sharp and unstable near a sixth of its rate.
  for (int pass = 0; pass < 2; ++pass) {
    low_ = std::clamp(low_ + ((tune_ * band_) >> 16), -kLimit, kLimit);
    high = std::int64_t(in) - low_ - ((damping_ * band_) >> 8);
    band_ = std::clamp(band_ + ((tune_ * high) >> 16), -kLimit, kLimit);
  }
  switch (mode) {
    case FilterMode::Low: return std::int32_t(low_);
    case FilterMode::Band: return std::int32_t(band_);
    case FilterMode::High: return std::int32_t(std::clamp(high, -kLimit, kLimit));
  }
  return 0;
}

OnePole::OnePole(int hz) : coefficient_(std::clamp<std::int64_t>(kTwoPiQ16 * hz / kRate, 1, 65536)) {}

std::int32_t OnePole::process(std::int32_t in) {
  state_ += ((std::int64_t(in) - state_) * coefficient_) >> 16;
  return std::int32_t(state_);
}

}  // namespace synth
