#pragma once
// How deep JSON text may nest before it is read. Our files nest a few levels; text nested far
// deeper is not ours, and code that walks a value by recursion (writing it out, converting it)
// must never meet it, so every reader checks the raw text before parsing it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonNesting = 64;

// The 1-based byte of the first '[' or '{' that opens a level beyond `limit`, or nullopt.
// Brackets inside strings do not count; the text need not be valid JSON.
std::optional<std::size_t> jsonNestedTooDeep(std::string_view text, int limit = kMaxJsonNesting);

// "nested deeper than 64 levels", for error messages.
std::string jsonNestingProblem(int limit = kMaxJsonNesting);

}  // namespace engine
