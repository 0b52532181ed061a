#pragma once
// Analytics kept on this machine: each event becomes one JSON line, appended at once, and a
// log line.
//   {"event":"level_start","params":{"level":"3","order":"1"},"time":"2026-05-04T10:00:00.125Z"}
// Parameters keep their order; of two with the same name the later one wins. A file that
// cannot be written costs the line on disk, never the game: the failure is logged and the
// events are counted. An event is one whole line in the file or not there at all.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics_service.h"

class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // "analytics.jsonl" in the user data folder (`dataDir` when given, else the game's folder
  // `folderName` in the user data home), found on first use.
  struct InDataFolder {
    std::optional<std::filesystem::path> dataDir;
    std::string folderName = {};
  };
  explicit LocalAnalytics(InDataFolder folder);
  explicit LocalAnalytics(std::filesystem::path file);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  // The file written to; empty until the first event when it comes from the data folder,
  // and when no data folder could be had.
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // Events that did not reach the file (they are in the log). Without a data folder there is
  // no file to miss: those events are kept in the log only, like the preferences in memory.
  int unwritten() const { return unwritten_; }
  // For people: how many events did not reach which file, or "" when all did.
  std::string unwrittenNote() const;

  // One event's line, without the line break.
  static std::string line(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                          const std::string& timestamp);
  // Now, in UTC, to the millisecond: "2026-05-04T10:00:00.125Z".
  static std::string timestampNow();

 private:
  void write(const std::string& text);
  // errno, or 0.
  int open();
  int append(std::string line);
  void close();

  std::optional<InDataFolder> folder_;  // still to be resolved
  std::optional<std::filesystem::path> file_;
  int fd_ = -1;
  bool failing_ = false;     // the last write failed; logged once until one succeeds
  bool brokenLine_ = false;  // the file ends in part of a line that could not be cut back
  int unwritten_ = 0;
};
