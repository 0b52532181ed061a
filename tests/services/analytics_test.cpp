/*
 * Follows analytics events from the sending call to the JSON line appended to a local file,
 * checking the line's shape, its log message and how the file is chosen. Writing is then made to
 * fail, by folders in the way, a full device and a file size limit; failures must be logged,
 * counted and leave no broken line. The last tests cap the file's size and watch the full file
 * move aside. Helpers parse the file back line by line, so a damaged line shows up. Tests that
 * need their own launch options or installed service build a second engine for them.
 */
#include <sys/resource.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/launch_options.h"
#include "services/local_analytics.h"
#include "services/outside_services.h"
#include "testkit/temp_folder.h"
#include "tests/services/fixture.h"

namespace {

using AnalyticsTest = ServicesTest;

// "2026-05-04T10:00:00.125Z": '9' stands for any digit.
bool isTimestamp(const std::string& text) {
  // Only the shape is checked, not the ranges: month 99 would pass, while a missing millisecond
  // digit fails on length.
  const std::string shape = "9999-99-99T99:99:99.999Z";
  if (text.size() != shape.size()) return false;
  // The lengths are equal by now, so text[i] stays in range. The cast matters because isdigit is
  // undefined for a negative char.
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}
using nlohmann::json;

// Each event of the catalogue, sent the way its sender sends it.
TEST_F(AnalyticsTest, EveryCatalogueEventBecomesOneLine) {
  AdsManager& m = manager();
  struct Case {
    const char* event;
    std::vector<AnalyticsParameter> params;
    bool asArray;  // the level events pass an array, the video events one parameter
  };
  // The expected names are the ones in the row: rv_rewarded comes once with rv_place and once with
  // rv_reward, and each must arrive as given.
  const std::vector<Case> cases = {
      {"level_start", {{"level", "7"}, {"order", "1"}}, true},
      {"level_end", {{"level", "7"}, {"order", "4"}}, true},
      {"level_fail", {{"level", "12"}, {"order", "2"}}, true},
      {"rv_attempt", {{"rv_place", "multiply"}}, false},
      {"rv_rewarded", {{"rv_place", "multiply"}}, false},
      {"rv_attempt", {{"rv_place", "get_coins"}}, false},
      {"rv_rewarded", {{"rv_reward", "get_coins"}}, false},
  };
  // A row with asArray false sends params[0] alone, so it must hold exactly one parameter or the
  // size check below fails.
  for (const Case& c : cases) {
    if (c.asArray)
      m.SendAnalytics(c.event, c.params);
    else
      m.SendAnalytics(c.event, c.params[0].name, c.params[0].value);
  }
  m.SendAnalytics("bare_event");

  const std::vector<json> lines = analyticsLines();  // read while the service is still open: flushed per event
  // Seven rows and the bare event make eight lines. This has to be an ASSERT, since the loop below
  // indexes lines by row.
  ASSERT_EQ(lines.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].event);
    const json& line = lines[i];
    EXPECT_EQ(line.at("event"), cases[i].event);
    ASSERT_EQ(line.at("params").size(), cases[i].params.size());
    // A new row must list its names alphabetically: json walks an object's keys in sorted order,
    // and "level" before "order" satisfies both orders.
    auto it = line.at("params").begin();  // in the order they were given
    for (const AnalyticsParameter& p : cases[i].params) {
      EXPECT_EQ(it.key(), p.name);
      EXPECT_EQ(it.value(), p.value);
      ++it;
    }
    EXPECT_TRUE(isTimestamp(line.at("time").get<std::string>())) << line.at("time");
  }
  EXPECT_EQ(lines.back().at("event"), "bare_event");
  EXPECT_TRUE(lines.back().at("params").empty());
}

TEST_F(AnalyticsTest, EachEventIsLoggedAsItsLine) {
  manager().SendAnalytics("rv_attempt", "rv_place", "get_coins");
  const json line = analyticsLines().at(0);
  // The line is parsed and dumped again, so the logged text has to match json's compact form with
  // sorted keys, time included.
  EXPECT_TRUE(logged("Analytics: " + line.dump()));
}

TEST_F(AnalyticsTest, LinesAreAppendedToWhatTheFileHeld) {
  { std::ofstream(analyticsFile()) << "{\"event\":\"earlier_run\",\"params\":{},\"time\":\"x\"}\n"; }
  // The earlier line is already in the file here, because the temporary stream that wrote it
  // closed at the end of its statement.
  manager().SendAnalytics("level_start", {{"level", "1"}, {"order", "1"}});
  const auto lines = analyticsLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("event"), "earlier_run");
  EXPECT_EQ(lines[1].at("event"), "level_start");
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8OrNeedsEscapingStillMakesAValidLine) {
  AdsManager& m = manager();
  // The length 4 covers "caf" and the byte C3, which opens a two-byte UTF-8 sequence that never
  // gets its second byte.
  m.SendAnalytics("odd", "name\n\"quoted\"", std::string("caf\xC3", 4));
  const auto lines = analyticsLines();
  // The newline in the name must be escaped; written raw, it would split the event over two lines.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].at("params").begin().key(), "name\n\"quoted\"");
  EXPECT_EQ(lines[0].at("params").begin().value(), "caf\xEF\xBF\xBD");  // the broken byte replaced
}

TEST_F(AnalyticsTest, OfTwoParametersWithOneNameTheLaterWins) {
  manager().SendAnalytics("level_start", {{"level", "1"}, {"level", "2"}});
  EXPECT_EQ(analyticsLines().at(0).at("params"), (json{{"level", "2"}}));
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsLoggedOnceAndEventsGoOn) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "analytics_is_a_folder";
  std::filesystem::create_directories(folder);
  // This constructor takes the file's own path, so handing it a folder makes opening fail whatever
  // the user's permissions are.
  LocalAnalytics analytics(folder);
  EXPECT_NO_THROW(analytics.LogEvent("level_start", {{"level", "1"}}));
  EXPECT_NO_THROW(analytics.LogEvent("level_end", {{"level", "1"}}));
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(engine::Log::contains("Analytics: cannot write to", engine::LogLevel::Error));
  // The second event still reaches the log at Info level, though the file refuses it and no second
  // error is logged.
  EXPECT_TRUE(engine::Log::contains("\"event\":\"level_end\"", engine::LogLevel::Info));
  std::filesystem::remove_all(folder);
}

TEST_F(AnalyticsTest, TheDataFolderHoldsTheFileByDefault) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "analytics_data_dir";
  // A file left by an earlier run would satisfy the existence check, so the folder goes first; the
  // service then has to create it as well.
  std::filesystem::remove_all(dir);
  {
    LocalAnalytics analytics(LocalAnalytics::InDataFolder{dir});
    analytics.LogEvent("level_start");
    ASSERT_TRUE(analytics.file());
    EXPECT_EQ(*analytics.file(), dir / "analytics.jsonl");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
  std::filesystem::remove_all(dir);
}

TEST_F(AnalyticsTest, TheCommandLineNamesTheFileOrTheDataFolder) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "analytics_launch_dir";
  std::filesystem::remove_all(dir);
  // Through the seam, in an engine of its own: the command line's file wins over the folder.
  const std::filesystem::path named = dir / "named.jsonl";
  {
    engine::Engine other;
    // The options are filled in before the first analyticsService() call, which is what puts a
    // service into this engine.
    auto& launch = other.service<engine::LaunchOptions>();
    launch.dataDir = dir;
    launch.analyticsFile = named;
    analyticsService().LogEvent("level_end");
    EXPECT_EQ(other.find<AnalyticsService>(), &analyticsService());
  }
  EXPECT_TRUE(std::filesystem::exists(named));
  {
    // A fresh engine is needed because the first one already had its service, tied to the named
    // file.
    engine::Engine other;
    other.service<engine::LaunchOptions>().dataDir = dir;
    analyticsService().LogEvent("level_end");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
  std::filesystem::remove_all(dir);
}

// The event of each line of a file; a line that is not one whole event shows as itself.
std::vector<std::string> eventsOnLines(const std::filesystem::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // accept comes before parse, which throws on bad JSON. Two events run together on one line are
    // not valid JSON either, so they show as broken.
    const bool whole = json::accept(line) && json::parse(line).contains("event");
    events.push_back(whole ? json::parse(line)["event"].get<std::string>() : "broken: " + line);
  }
  return events;
}

// A file size limit makes the kernel cut a write short and refuse the rest, as a full disk does.
TEST_F(AnalyticsTest, AWriteCutShortByAFullDiskLeavesNoPartOfItsLine) {
  engine::test::TempFolder folder;
  const std::filesystem::path file = folder / "events.jsonl";
  LocalAnalytics analytics(file);
  analytics.LogEvent("level_start", {{"level", "1"}});
  {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard one stays, so an unprivileged process can raise the
    // soft limit again.
    rlimit tight = old;
    // Room for 20 more bytes: {"event":"rv_attempt" alone takes 21, so the write is cut inside the
    // line. The size counts the first event only because it was flushed while the service stayed
    // open.
    tight.rlim_cur = std::filesystem::file_size(file) + 20;
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with the "File too
    // large" error expected below.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    analytics.LogEvent("rv_attempt", {{"rv_place", "get_coins"}});
    // The limit is restored before the handler, so the tight limit never meets the default action.
    // It holds for the whole process, so only one event is sent under it.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  analytics.LogEvent("level_end", {{"level", "1"}});

  // Had the 20 bytes stayed, level_end would have been glued to them and read back as one
  // "broken:" entry.
  EXPECT_EQ(eventsOnLines(file), (std::vector<std::string>{"level_start", "level_end"}));
  EXPECT_EQ(analytics.unwritten(), 1);
  EXPECT_TRUE(engine::Log::contains("Analytics: cannot write to " + file.string() + " (File too large)",
                                    engine::LogLevel::Error));
}

// Each place events cannot go: they are counted, and the count and the place are said.
TEST_F(AnalyticsTest, EventsThatCannotBeWrittenAreCountedForTheRunsEnd) {
  engine::test::TempFolder folder;
  std::ofstream(folder / "plain") << "a file, not a folder";
  struct Case {
    std::filesystem::path file;
    const char* why;
  };
  // Three different failures: /dev/full opens but refuses the bytes, a folder cannot be opened for
  // writing, and a path below a plain file cannot exist.
  const std::vector<Case> cases{
      {"/dev/full", "No space left on device"},
      {folder.path(), "Is a directory"},
      {folder / "plain" / "events.jsonl", "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Without this, an error left by the previous row could stand in for this one's.
    engine::Log::clear();
    engine::Engine other;
    // The service is installed rather than made on the stack, because outsideServicesUnwritten
    // looks it up through the engine. The cast is valid as the object is created right here.
    auto& analytics = static_cast<LocalAnalytics&>(other.install<AnalyticsService>(std::make_unique<LocalAnalytics>(c.file)));
    analytics.LogEvent("rv_attempt");
    analytics.LogEvent("rv_rewarded");
    EXPECT_EQ(analytics.unwritten(), 2);
    EXPECT_TRUE(engine::Log::contains("Analytics: cannot write to " + c.file.string() + " (" + c.why + ")",
                                      engine::LogLevel::Error));
    EXPECT_EQ(outsideServicesUnwritten(other),
              std::vector<std::string>{"2 analytics events could not be written to " + c.file.string() +
                                       " (see the log above)."});
  }
  // The counterpart: with nothing unwritten the report is an empty list, not a line saying 0
  // events.
  engine::Engine fine;
  fine.install<AnalyticsService>(std::make_unique<LocalAnalytics>(folder / "events.jsonl")).LogEvent("rv_attempt");
  EXPECT_EQ(outsideServicesUnwritten(fine), std::vector<std::string>{});
}

}  // namespace

namespace {

// The numbers ("n") of the events in `file`, which must hold whole event lines only.
std::vector<int> eventNumbers(const std::filesystem::path& file) {
  std::vector<int> numbers;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(json::accept(line)) << line;
    // The check is repeated because EXPECT lets the loop go on, and parse would throw on a broken
    // line. Parameter values are text, hence stoi.
    if (json::accept(line)) numbers.push_back(std::stoi(json::parse(line)["params"]["n"].get<std::string>()));
  }
  return numbers;
}

// A player of years does not fill the phone: the file stays under its cap, one older file
// beside it holds the events before, and none is lost at the move.
TEST(AnalyticsFileCap, AFullFileMovesAsideAndTheEventsGoOnInAFreshOne) {
  constexpr std::uintmax_t kCap = 1000;
  struct Case {
    const char* name;
    std::string before;  // in the file when the run starts
  };
  // The second row seeds 1011 bytes that are not JSON. They must be gone from both files at the
  // end, or the size and whole-line checks fail, so the older file has to be replaced by later
  // moves.
  const Case cases[] = {
      {"starting empty", ""},
      {"starting already past the cap", std::string(kCap + 10, 'x') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TempFolder folder;
    const auto file = folder / "analytics.jsonl", older = LocalAnalytics::olderFile(file);
    std::ofstream(file, std::ios::binary) << c.before;
    {
      LocalAnalytics analytics(file, kCap);
      // A line is about 77 bytes, so roughly 12 fit under the cap and 40 events cause several
      // moves. Only the last two batches survive.
      for (int n = 1; n <= 40; ++n) analytics.LogEvent("level_start", "n", std::to_string(n));
      EXPECT_EQ(analytics.unwritten(), 0);
    }
    EXPECT_LE(std::filesystem::file_size(file), kCap);
    EXPECT_LE(std::filesystem::file_size(older), kCap);
    const std::vector<int> current = eventNumbers(file), earlier = eventNumbers(older);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(earlier.empty());
    EXPECT_EQ(current.back(), 40);
    // If the older file ends at 36, for example, the current one must begin at 37. Numbers before
    // the older file's first are not checked, as earlier batches were replaced.
    EXPECT_EQ(earlier.back() + 1, current.front()) << "no event lost at the move";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "two files, no more";
  }
}

// Where the older file cannot go (a folder holds its name), events are not lost: the file grows
// on past its cap, and the trouble is said once.
TEST(AnalyticsFileCap, AFullFileThatCannotMoveAsideGrowsOnRatherThanLoseEvents) {
  engine::Log::setEcho(false);
  // This test has no fixture, so it empties the log itself; the count of exactly one warning below
  // depends on it.
  engine::Log::clear();
  engine::test::TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  // The folder is given a child because a file cannot be renamed over a folder, and a folder that
  // is not empty cannot simply be removed.
  std::filesystem::create_directories(LocalAnalytics::olderFile(file) / "in the way");
  {
    // Three lines of about 77 bytes fit in 300, so the later events find the file full while only
    // one warning may appear.
    LocalAnalytics analytics(file, 300);
    for (int n = 1; n <= 10; ++n) analytics.LogEvent("level_start", "n", std::to_string(n));
    EXPECT_EQ(analytics.unwritten(), 0);
  }
  EXPECT_EQ(eventNumbers(file), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(engine::Log::contains("cannot move the full " + file.string(), engine::LogLevel::Warning));
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1u) << "said once";
  // Echo is a setting shared by the process, so it is switched back on for the tests that follow.
  engine::Log::setEcho(true);
}

}  // namespace
