/*
 * Both readers accept a word only if std::from_chars consumes it to the end, so "1.5" is no
 * integer and "5s" no number.
 */
#include "engine/app/parse_number.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<double> parseFiniteNumber(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);  // from_chars refuses '+'
  double value = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  // from_chars also reads "inf" and "nan", hence the isfinite check.
  if (word.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parseInteger(std::string_view word) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  // Overflow arrives as an error code, never as a wrapped value.
  if (word.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace engine
