/*
 * Adds rendered parts into one timeline and turns the sum into 16-bit samples. Mixing order does
 * not matter, since parts are only added and new space is zero. Sums may exceed full scale, so
 * normalise comes last and scales by the measured peak; fadeEdges goes before it, as fading can
 * change that peak.
 */
#include "tools/synth/mix.h"

#include <algorithm>

#include "tools/synth/dsp.h"

namespace synth {

void mix(Buffer& into, const Buffer& part, std::size_t at, std::int32_t gain) {
  if (into.size() < at + part.size()) into.resize(at + part.size(), 0);
  for (std::size_t i = 0; i < part.size(); ++i) into[at + i] += mulQ15(part[i], gain);
}

void mixLooped(Buffer& into, const Buffer& part, std::size_t at, std::int32_t gain) {
  // The modulo below would divide by zero.
  if (into.empty()) return;
  for (std::size_t i = 0; i < part.size(); ++i) into[(at + i) % into.size()] += mulQ15(part[i], gain);
}

void fadeEdges(Buffer& clip) {
  const auto fadeIn = std::size_t(ms(2));
  const auto fadeOut = std::size_t(ms(10));
  const std::size_t n = clip.size();
  shape(clip, [&](std::size_t i) {
    std::int64_t gain = 32768;
    if (i < fadeIn) gain = gain * std::int64_t(i) / std::int64_t(fadeIn);
    // Falls from 219/220 to exactly 0 on the last sample.
    if (n - i <= fadeOut) gain = gain * std::int64_t(n - 1 - i) / std::int64_t(fadeOut);
    return gain;
  });
}

std::vector<std::int16_t> normalise(const Buffer& clip, int tenthsDbBelowFull) {
  std::int64_t peak = 0;
  for (std::int32_t s : clip) peak = std::max<std::int64_t>(peak, s < 0 ? -std::int64_t(s) : s);
  std::vector<std::int16_t> out(clip.size(), 0);
  if (peak == 0) return out;
  std::int64_t target = std::min<std::int64_t>(gainOfTenthsDb(tenthsDbBelowFull), 32767);
  for (std::size_t i = 0; i < clip.size(); ++i) {
    std::int64_t v = std::int64_t(clip[i]) * target / peak;  // rounds toward zero: never over target
    out[i] = std::int16_t(std::clamp<std::int64_t>(v, -32767, 32767));
  }
  return out;
}

}  // namespace synth
