#pragma once
// Turns JSON text into records by field name. Failures come back as a value, never as a throw:
// a syntax error names the byte, line and column where the text went wrong. Text nested deeper
// than engine::kMaxJsonNesting is refused the same way, at the bracket that goes too deep.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json_nesting.h"
#include "engine/json_text.h"
#include "engine/log.h"

struct JsonError {
  std::string message;              // what went wrong, with the place when the text is not JSON
  std::optional<std::size_t> byte;  // 1-based byte of a syntax error; empty for a shape mismatch
};

template <class T>
struct JsonResult {
  std::optional<T> value;  // set on success
  JsonError error;         // set on failure
  explicit operator bool() const { return value.has_value(); }
};

namespace json_detail {
// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..." -> "syntax error ..."
std::string Reason(const nlohmann::json::exception& e);
// Line and column of a 1-based byte position within text.
std::string Place(std::string_view text, std::size_t byte);
}  // namespace json_detail

class JsonParser {
 public:
  // The envelope that stage text is read through: {"Stage": <text>}.
  template <class T>
  struct Wrapper {
    T Stage;
    friend void from_json(const nlohmann::json& j, Wrapper& w) { j.at("Stage").get_to(w.Stage); }
  };

  static constexpr std::string_view kWrapPrefix = "{\"Stage\":";
  static std::string Wrap(std::string_view body) { return std::string(kWrapPrefix) + std::string(body) + "}"; }

  // Reads text that is a T itself.
  template <class T>
  static JsonResult<T> TryParse(std::string_view text) {
    return TryParseShown<T>(text, text, 0);
  }

  // Reads the envelope {"Stage": T} and hands back the inner record.
  template <class T>
  static JsonResult<T> TryFromJson(std::string_view json) {
    return Unwrap(TryParse<Wrapper<T>>(json));
  }

  // Reads bare asset text through the envelope, as the game does; a syntax error is placed in the
  // asset text, not in the envelope.
  template <class T>
  static JsonResult<T> TryFromAsset(std::string_view assetText) {
    return Unwrap(TryParseShown<Wrapper<T>>(Wrap(assetText), assetText, kWrapPrefix.size()));
  }

  // The plain form: the record, or a default record and an error in the log.
  template <class T>
  static T FromJson(std::string_view json) {
    JsonResult<T> result = TryFromJson<T>(json);
    if (result) return std::move(*result.value);
    engine::Log::error("JsonParser: " + result.error.message);
    return T{};
  }

 private:
  // Parses `text`; a syntax error is reported at its place in `shown`, which is `text` without its
  // first `shift` bytes. A fault past the end of `shown` means that text ended too early.
  template <class T>
  static JsonResult<T> TryParseShown(std::string_view text, std::string_view shown, std::size_t shift) {
    JsonResult<T> result;
    const auto syntaxError = [&](std::size_t byte, const std::string& reason) {
      byte = std::clamp<std::size_t>(byte > shift ? byte - shift : 1, 1, shown.size() + 1);
      return JsonError{"invalid JSON at " + json_detail::Place(shown, byte) + ": " + reason, byte};
    };
    // Checked before parsing: the records are read by recursion, and so are values in messages.
    if (const auto deep = engine::jsonNestedTooDeep(text)) {
      result.error = syntaxError(*deep, engine::jsonNestingProblem());
      return result;
    }
    nlohmann::json parsed;
    try {
      parsed = engine::parseJsonText(text);
    } catch (const nlohmann::json::parse_error& e) {
      result.error = syntaxError(e.byte, json_detail::Reason(e));
      return result;
    } catch (const nlohmann::json::exception& e) {  // any other refusal of the text itself
      result.error = {"invalid JSON: " + json_detail::Reason(e), std::nullopt};
      return result;
    }
    try {
      result.value = parsed.get<T>();
    } catch (const nlohmann::json::exception& e) {
      result.error = {"unexpected JSON content: " + json_detail::Reason(e), std::nullopt};
    }
    return result;
  }

  template <class T>
  static JsonResult<T> Unwrap(JsonResult<Wrapper<T>>&& wrapped) {
    if (!wrapped) return {std::nullopt, std::move(wrapped.error)};
    return {std::move(wrapped.value->Stage), {}};
  }
};

