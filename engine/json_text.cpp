#include "engine/json_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr int kNumberOverflow = 406;  // the library's id for a number beyond a double

bool startsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool inNumber(char c) { return startsNumber(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

std::optional<std::size_t> firstOverflowingNumber(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '"') {  // a string: skip to its closing quote, past escaped ones
      for (++i; i < text.size() && text[i] != '"'; ++i) i += text[i] == '\\';
      ++i;
    } else if (startsNumber(text[i])) {
      std::size_t end = i;
      while (end < text.size() && inNumber(text[end])) ++end;
      // The library reads a number the same way, so it overflows exactly where this does.
      const std::string token(text.substr(i, end - i));
      if (std::isinf(std::strtod(token.c_str(), nullptr))) return i + 1;
      i = end;
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

nlohmann::json parseJsonText(std::string_view text, const nlohmann::json::parser_callback_t& keep) {
  try {
    return nlohmann::json::parse(text, keep);
  } catch (const nlohmann::json::out_of_range& e) {
    const std::optional<std::size_t> byte = e.id == kNumberOverflow ? firstOverflowingNumber(text) : std::nullopt;
    if (!byte) throw;
    std::string reason = e.what();
    if (const std::size_t tag = reason.find("] "); tag != std::string::npos) reason.erase(0, tag + 2);
    throw nlohmann::json::parse_error::create(101, *byte, reason, nullptr);
  }
}

}  // namespace engine
