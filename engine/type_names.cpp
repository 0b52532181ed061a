/*
 * Decodes a type's encoded name in two stages. A small parser first tries plain and nested class
 * names, taking length-prefixed parts off the front. If it gives up, the C++ runtime's demangler
 * gets the whole text, except under Emscripten, where the text comes back unchanged.
 */
#include "engine/type_names.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

#if !defined(__EMSCRIPTEN__)
#include <cxxabi.h>
#endif

namespace engine {
namespace {

// One length-prefixed identifier from the front of `rest`, taken off it.
std::optional<std::string_view> takeIdentifier(std::string_view& rest) {
  std::size_t length = 0, digits = 0;
  // In "5Timer" one digit gives length 5. The limit of six digits keeps the length below a
  // million, so it cannot overflow.
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])) && digits < 6)
    length = length * 10 + static_cast<std::size_t>(rest[digits++] - '0');
  if (digits == 0 || length == 0 || length > rest.size() - digits) return std::nullopt;
  const std::string_view identifier = rest.substr(digits, length);
  rest.remove_prefix(digits + length);
  return identifier;
}

std::optional<std::string> simpleName(std::string_view encoded) {
  const bool nested = !encoded.empty() && encoded.front() == 'N';
  if (nested) encoded.remove_prefix(1);
  std::string out;
  do {
    const auto part = takeIdentifier(encoded);
    if (!part) return std::nullopt;
    if (!out.empty()) out += "::";
    out += *part == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : *part;
  } while (nested && !encoded.empty() && encoded.front() != 'E');
  if (nested) {
    if (encoded.empty()) return std::nullopt;
    encoded.remove_prefix(1);  // the 'E'
  }
  // Leftover text, such as template arguments, means the name was only partly understood, so the
  // result is dropped.
  if (!encoded.empty()) return std::nullopt;
  return out;
}

}  // namespace

std::string readableTypeName(const char* encoded) {
  if (!encoded) return {};
  if (auto simple = simpleName(encoded)) return *simple;
#if !defined(__EMSCRIPTEN__)
  // The browser build leaves the full decoder out: it is a large part of the download.
  int status = 0;
  char* plain = abi::__cxa_demangle(encoded, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : encoded;
  // The demangler's buffer comes from malloc; `out` already holds a copy, and freeing null does
  // nothing.
  std::free(plain);
  return out;
#else
  return encoded;
#endif
}

}  // namespace engine
