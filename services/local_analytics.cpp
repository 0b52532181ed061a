#include "services/local_analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/prefs/user_data_dir.h"

LocalAnalytics::LocalAnalytics(InDataFolder folder) : folder_(std::move(folder)) {}

LocalAnalytics::LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void LocalAnalytics::LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  LogEvent(name, std::vector<AnalyticsParameter>{{parameterName, value}});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  const std::string text = line(name, parameters, timestampNow());
  engine::Log::info("Analytics: " + text);
  write(text);
}

std::string LocalAnalytics::line(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                 const std::string& timestamp) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) params[p.name] = p.value;
  nlohmann::ordered_json event;
  event["event"] = name;
  event["params"] = std::move(params);
  event["time"] = timestamp;
  // Names and values come from game code; bytes that are not UTF-8 must not cost the event.
  return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LocalAnalytics::timestampNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms.count()));
  return text;
}

bool LocalAnalytics::open() {
  if (out_.is_open()) return true;
  if (folder_) {
    if (auto dir = engine::userDataDir(folder_->folderName, folder_->dataDir)) file_ = *dir / kFileName;
    folder_.reset();  // userDataDir has said why when it found none; asking again would repeat it
  }
  if (!file_) return false;
  std::error_code ignored;
  if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ignored);
  out_.open(*file_, std::ios::out | std::ios::app | std::ios::binary);
  return out_.is_open();
}

void LocalAnalytics::write(const std::string& text) {
  const bool opened = open();
  if (opened) {
    out_ << text << '\n';
    out_.flush();
  }
  if (opened && out_.good()) {
    failing_ = false;
    return;
  }
  if (!failing_)
    engine::Log::error(file_ ? "Analytics: cannot write to " + file_->string() + "; events are only logged"
                             : std::string("Analytics: no file to write to; events are only logged"));
  failing_ = true;
  // Try afresh next time: the folder may come back.
  out_.close();
  out_.clear();
}
