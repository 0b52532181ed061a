#pragma once
// Mixing rendered parts into a clip, and the clip's final level.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

using Buffer = std::vector<std::int32_t>;  // Q15 samples, may exceed full scale while mixing

// Adds `part` times gain (Q15) at `at`; a one-shot clip grows to fit.
void mix(Buffer& into, const Buffer& part, std::size_t at, std::int32_t gain = 32768);
// Same, but what runs past the end wraps to the start, so the clip repeats seamlessly.
void mixLooped(Buffer& into, const Buffer& part, std::size_t at, std::int32_t gain = 32768);

// Multiplies each sample by the gain (Q15) of its own sample index.
template <typename GainAt>
void shape(Buffer& buffer, GainAt gainAt) {
  for (std::size_t i = 0; i < buffer.size(); ++i)
    buffer[i] = std::int32_t((std::int64_t(buffer[i]) * gainAt(i)) >> 15);
}

// Brings a one-shot's first and last samples to zero, so no filter ringing ends in a click.
void fadeEdges(Buffer& clip);

// Scales the clip so its loudest sample sits `tenthsDbBelowFull` under full scale.
std::vector<std::int16_t> normalise(const Buffer& clip, int tenthsDbBelowFull);

}  // namespace synth
