#pragma once
// JSON text read so that every fault names its place. The library refuses a number beyond a
// double (1e400) as it parses, but without the byte it lies at; here that fault is placed too.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text`; any fault is thrown as a parse_error whose byte is set. `keep` is the library's
// parse callback (may be empty).
nlohmann::json parseJsonText(std::string_view text, const nlohmann::json::parser_callback_t& keep = nullptr);

// The 1-based byte where the first number too large for a double starts, outside strings, or
// nullopt. The text need not be valid JSON.
std::optional<std::size_t> firstOverflowingNumber(std::string_view text);

}  // namespace engine
