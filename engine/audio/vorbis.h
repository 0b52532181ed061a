#pragma once
// Ogg Vorbis files: the compressed form the game ships its sounds in (a tenth of their PCM size).
#include <cstdint>
#include <span>

#include "engine/audio/wav.h"

namespace engine {

// Decodes the whole stream to 16-bit interleaved frames; anything that is not a Vorbis
// stream of one or two channels is an error.
WavResult decodeVorbis(std::span<const std::uint8_t> bytes);

}  // namespace engine
