#pragma once
// What a fuzz target holds to be true of the reader it drives. A broken promise prints what was
// expected and aborts, so that the fuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"

namespace fuzz {

inline void check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
  std::abort();
}

// The input as text: the readers take any bytes.
inline std::string_view text(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The readers log what they refuse; a fuzzer makes millions of such lines, none worth reading.
inline void quietLog() {
  engine::Log::setEcho(false);
  engine::Log::clear();
}

}  // namespace fuzz
