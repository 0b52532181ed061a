/*
 * Scans the raw text once, keeping only a bracket depth and two string flags, so hostile nesting
 * costs no stack.
 */
#include "engine/json_nesting.h"

namespace engine {

std::optional<std::size_t> jsonNestedTooDeep(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The byte after a backslash is skipped, so \" does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With limit 2, "[[[" reaches depth 3 at index 2 and returns 3.
      if (++depth > limit) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;  // below zero only in text the parser refuses anyway
    }
  }
  return std::nullopt;
}

std::string jsonNestingProblem(int limit) { return "nested deeper than " + std::to_string(limit) + " levels"; }

}  // namespace engine
