#pragma once
// Strict number reading for command lines and driver scripts: the whole word must be a
// finite number, nothing before or after it.
#include <optional>
#include <string_view>

namespace engine {

std::optional<double> parseFiniteNumber(std::string_view word);
std::optional<int> parseInteger(std::string_view word);

}  // namespace engine
