#pragma once
// What a fuzz target holds to be true of the reader it drives. A broken promise prints what was
// expected and aborts, so that the fuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
