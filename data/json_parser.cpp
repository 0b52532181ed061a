#include "data/json_parser.h"

#include <algorithm>

namespace json_detail {

std::string Reason(const nlohmann::json::exception& e) {
  std::string_view text = e.what();
  // Drop the library's "[json.exception.kind.N] " tag and its own place ("parse error at line 1,
  // column 9: "); ours is in the message already and counts in the caller's text.
  if (text.starts_with("[json.exception.")) {
    if (std::size_t tag = text.find("] "); tag != std::string_view::npos) text.remove_prefix(tag + 2);
  }
  if (text.starts_with("parse error")) {
    if (std::size_t colon = text.find(": "); colon != std::string_view::npos) text.remove_prefix(colon + 2);
  }
  return std::string(text);
}

std::string Place(std::string_view text, std::size_t byte) {
  std::size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::string_view before = text.substr(0, offset);
  std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  std::size_t lineStart = before.rfind('\n');
  std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  if (offset >= text.size()) {
    return "the end of the text (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(byte) + ")";
}

}  // namespace json_detail
