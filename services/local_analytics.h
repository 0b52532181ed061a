#pragma once
// Analytics kept on this machine: each event becomes one JSON line, appended at once, and a
// log line.
//   {"event":"level_start","params":{"level":"3","order":"1"},"time":"2026-05-04T10:00:00.125Z"}
// Parameters keep their order; of two with the same name the later one wins. A file that
// cannot be written costs the line on disk, never the game: the failure is logged and the
// events are counted. An event is one whole line in the file or not there at all.
// The file is capped: an event that would take it past the cap first moves it aside to
// "<file>.1" (replacing the one moved there before), so years of play keep at most two files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics_service.h"

class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

  // "analytics.jsonl" in the user data folder (`dataDir` when given, else the game's folder
  // `folderName` in the user data home), found on first use.
  struct InDataFolder {
    std::optional<std::filesystem::path> dataDir;
    std::string folderName = {};
  };
  explicit LocalAnalytics(InDataFolder folder);
  explicit LocalAnalytics(std::filesystem::path file, std::uintmax_t maxFileBytes = kMaxFileBytes);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  // The file written to; empty until the first event when it comes from the data folder,
  // and when no data folder could be had.
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // Where the file goes when it is full: the file's name followed by ".1".
  static std::filesystem::path olderFile(const std::filesystem::path& file);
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
  // Moves a file too full to take `bytes` more aside and opens a fresh one; errno, or 0.
  int makeRoomFor(std::uintmax_t bytes);
  void close();

  std::optional<InDataFolder> folder_;  // still to be resolved
  std::optional<std::filesystem::path> file_;
  std::uintmax_t maxFileBytes_ = kMaxFileBytes;
  int fd_ = -1;
  bool failing_ = false;     // the last write failed; logged once until one succeeds
  bool brokenLine_ = false;  // the file ends in part of a line that could not be cut back
  bool cannotMove_ = false;  // the full file could not be moved aside; logged once until it can
  int unwritten_ = 0;
};
