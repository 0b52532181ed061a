#pragma once
// Texts and numbers joined into one string, each number written as a standard stream writes it
// by default (integers whole, floating point "%g": 0.5, 1e+06), without pulling the streams and
// their locales into a program that has no other use for them (the browser download).
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

inline void appendText(std::string& out, std::string_view text) { out += text; }
inline void appendText(std::string& out, char c) { out += c; }
inline void appendText(std::string& out, std::integral auto number) { out += std::to_string(number); }
inline void appendText(std::string& out, std::floating_point auto number) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
  if (length > 0) out.append(text, static_cast<std::size_t>(length) < sizeof text ? static_cast<std::size_t>(length) : sizeof text - 1);
}

template <class... Parts>
std::string joinedText(const Parts&... parts) {
  std::string out;
  (appendText(out, parts), ...);
  return out;
}

}  // namespace engine
