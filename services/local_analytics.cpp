#include "services/local_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/prefs/user_data_dir.h"

LocalAnalytics::LocalAnalytics(InDataFolder folder) : folder_(std::move(folder)) {}

LocalAnalytics::LocalAnalytics(std::filesystem::path file, std::uintmax_t maxFileBytes)
    : file_(std::move(file)), maxFileBytes_(maxFileBytes) {}

LocalAnalytics::~LocalAnalytics() { close(); }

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

std::string LocalAnalytics::unwrittenNote() const {
  if (unwritten_ == 0 || !file_) return "";
  return std::to_string(unwritten_) + (unwritten_ == 1 ? " analytics event" : " analytics events") +
         " could not be written to " + file_->string();
}

int LocalAnalytics::open() {
  if (fd_ >= 0) return 0;
  if (folder_) {
    if (auto dir = engine::userDataDir(folder_->folderName, folder_->dataDir)) file_ = *dir / kFileName;
    folder_.reset();  // userDataDir has said why when it found none; asking again would repeat it
  }
  if (!file_) return ENOENT;
  std::error_code ignored;
  if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ignored);
  // Non-blocking, so that a pipe without a reader in the file's place cannot hang the game.
  fd_ = ::open(file_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  return fd_ >= 0 ? 0 : errno;
}

std::filesystem::path LocalAnalytics::olderFile(const std::filesystem::path& file) { return file.string() + ".1"; }

int LocalAnalytics::makeRoomFor(std::uintmax_t bytes) {
  struct stat now {};
  // Only a plain file grows on disk; an empty one takes the event even if it is longer than the cap.
  if (::fstat(fd_, &now) != 0 || !S_ISREG(now.st_mode) || now.st_size == 0 ||
      std::uintmax_t(now.st_size) + bytes <= maxFileBytes_)
    return 0;
  close();
  const std::filesystem::path older = olderFile(*file_);
  const int error = ::rename(file_->c_str(), older.c_str()) == 0 ? 0 : errno;
  if (error == 0) {
    engine::Log::info("Analytics: " + file_->string() + " is full; moved it to " + older.string());
    cannotMove_ = false;
  } else if (!cannotMove_) {
    // Losing the events would be worse than a file past its cap: it grows on, and is tried again.
    engine::Log::warning("Analytics: cannot move the full " + file_->string() + " to " + older.string() + " (" +
                         std::generic_category().message(error) + "); it grows on");
    cannotMove_ = true;
  }
  return open();
}

void LocalAnalytics::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A short write (a full disk) is cut back to where the file ended; where it cannot be (not a
// plain file), the next line starts on a line of its own.
int LocalAnalytics::append(std::string line) {
  if (brokenLine_) line.insert(0, 1, '\n');
  struct stat before {};
  const bool cuttable = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
  size_t done = 0;
  int error = 0;
  while (done < line.size() && error == 0) {
    const ssize_t written = ::write(fd_, line.data() + done, line.size() - done);
    if (written > 0) done += size_t(written);
    else if (written == 0) error = ENOSPC;
    else if (errno != EINTR) error = errno;
  }
  if (error == 0) {
    brokenLine_ = false;
    return 0;
  }
  if (done > 0 && !(cuttable && ::ftruncate(fd_, before.st_size) == 0)) brokenLine_ = line[done - 1] != '\n';
  return error;
}

void LocalAnalytics::write(const std::string& text) {
  int error = open();
  if (error == 0) error = makeRoomFor(text.size() + 1);
  if (error == 0) error = append(text + '\n');
  if (error == 0) {
    failing_ = false;
    return;
  }
  if (file_) ++unwritten_;
  if (!failing_)
    engine::Log::error(file_ ? "Analytics: cannot write to " + file_->string() + " (" +
                                   std::generic_category().message(error) + "); events are only logged"
                             : std::string("Analytics: no file to write to; events are only logged"));
  failing_ = true;
  close();  // try afresh next time: the folder may come back
}
