#pragma once
// Integer sound building blocks. Everything is fixed-point so that the rendered files are the
// same bytes on every machine, compiler and optimisation level (no libm, no float rounding).
//
// Units: signals are Q15 (32768 is full scale, mixes may exceed it); gains are Q15;
// a phase is a uint32 turn (2^32 is one cycle); times are in samples.
#include <cstdint>

namespace synth {

constexpr int kRate = 22050;

constexpr int ms(int milliseconds) { return milliseconds * kRate / 1000; }

// sin(2*pi*phase/2^32) in Q15.
std::int32_t sine(std::uint32_t phase);
// Triangle of the same phase, Q15; softer than a square, brighter than a sine.
std::int32_t triangle(std::uint32_t phase);
// Rising saw, Q15; rich in harmonics, for voices that are filtered afterwards.
std::int32_t saw(std::uint32_t phase);

// Phase step per sample for a MIDI note (69 is 440 Hz); notes 0..131.
std::uint32_t noteStep(int note);
// Phase step per sample for a frequency in Hz below half the sample rate.
std::uint32_t hzStep(int hz);
// Scales a phase step by ratio/256, saturating just below the Nyquist step (returns 0 above it).
std::uint32_t scaledStep(std::uint32_t step, int ratio256);

// Linear gain (Q15 of full scale) of a level in tenths of a dB below full scale.
std::int32_t gainOfTenthsDb(int tenthsBelow);

// Q30 per-sample factor that halves a value every `halfLife` samples.
std::int64_t halvingFactor(int halfLife);

// xorshift32: white noise from a fixed seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t next();
  std::int32_t sample() { return std::int32_t(next() >> 16) - 32768; }
  // Uniform integer in [lo, hi].
  int range(int lo, int hi);

 private:
  std::uint32_t state_;
};

// Linear attack, exponential decay with a half-life, linear release over the last samples.
struct EnvelopeShape {
  int attack = ms(2);
  int halfLife = ms(200);  // 0 holds the level until the release
  int length = ms(300);    // whole sound, release included
  int release = ms(20);
};

class Envelope {
 public:
  explicit Envelope(const EnvelopeShape& shape);
  // Q15 gain for the next sample; 0 from `length` on.
  std::int32_t next();

 private:
  EnvelopeShape shape_;
  std::int64_t level_ = std::int64_t(1) << 30;  // Q30 decay level
  std::int64_t factor_;
  int at_ = 0;
};

enum class FilterMode { Low, Band, High };

// Two-pole state-variable filter (resonant); cutoff may change every sample.
class StateVariableFilter {
 public:
  // damping256 is 256/Q: 256 is gentle, small values ring.
  explicit StateVariableFilter(int damping256 = 256) : damping_(damping256) {}
  void setCutoff(int hz);
  std::int32_t process(std::int32_t in, FilterMode mode);

 private:
  std::int64_t tune_ = 0;  // Q16 of 2*sin(pi*fc/rate)
  std::int64_t damping_;
  std::int64_t low_ = 0;
  std::int64_t band_ = 0;
};

// One-pole low-pass: cheap smoothing of noise and harsh edges.
class OnePole {
 public:
  explicit OnePole(int hz);
  std::int32_t process(std::int32_t in);

 private:
  std::int64_t coefficient_;  // Q16
  std::int64_t state_ = 0;
};

// Multiplies two Q15 values.
constexpr std::int32_t mulQ15(std::int64_t a, std::int64_t b) { return std::int32_t((a * b) >> 15); }

// Moves from `from` to `to` along t/length (t clamped to the length).
constexpr std::int64_t lerp(std::int64_t from, std::int64_t to, std::int64_t t, std::int64_t length) {
  if (length <= 0 || t >= length) return to;
  if (t <= 0) return from;
  return from + (to - from) * t / length;
}

}  // namespace synth
