#pragma once
// A JSON text asset read as a record: the record, or a default one with an error in the log that
// names the asset and why, so that a scene built from it comes out empty rather than failing.
#include <optional>
#include <string>
#include <string_view>

#include "data/json_parser.h"
#include "engine/assets.h"
#include "engine/log.h"

template <class T>
T ReadJsonAsset(engine::Assets& assets, const std::string& path, std::string_view reader, std::string_view what) {
  const std::string named = std::string(reader) + ": the " + std::string(what) + " asset \"" + path + "\"";
  const std::optional<std::string> text = assets.text(path);
  if (!text) {
    const std::string problem = assets.problem(path);
    engine::Log::error(named + (problem.empty() ? " is missing" : " cannot be read: " + problem));
    return {};
  }
  JsonResult<T> read = JsonParser::TryParse<T>(*text);
  if (!read) {
    engine::Log::error(named + " cannot be read: " + read.error.message);
    return {};
  }
  return std::move(*read.value);
}
