// The built game when what it reads or where it writes is not as expected: input that is not
// plain text, a script that cannot be read, standard streams it was started without or that
// take nothing, and a limit on the size of the files it writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "templates/demo_scene.h"
#include "testkit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;                 // the exit status; -1 when it did not exit
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
};

class SupermarketTrouble : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* env = std::getenv("SUPERMARKET_BUILD");
    game = fs::path(env && *env ? env : TEST_BINARY_DIR) / "supermarket";
    ASSERT_TRUE(fs::exists(game)) << game << " is not built; build the supermarket target first";
  }

  // Runs the game headless on a data folder of the test's, with `input` on standard input and
  // the descriptors in `closed` closed before it starts; standard output goes to `output`
  // when given (a device such as /dev/full, or kReaderGone), else to a file the outcome reads.
  Outcome run(std::vector<std::string> arguments, const std::string& input = "", const std::set<int>& closed = {},
              const char* output = nullptr) {
    const fs::path in = folder / "stdin.txt", err = folder / "stderr.txt";
    const fs::path out = output && output != kReaderGone ? fs::path(output) : folder / "stdout.txt";
    std::ofstream(in, std::ios::binary) << input;
    arguments.insert(arguments.begin(), {game.string(), "--headless", "--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::vector<int> toClose(closed.begin(), closed.end());

    const pid_t child = ::fork();
    if (child == 0) {
      // Only calls that are safe between fork and exec.
      int fds[] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                         ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
      if (output == kReaderGone) {
        int ends[2];
        if (::pipe(ends) != 0) ::_exit(126);
        ::close(ends[0]);
        ::close(fds[1]);
        fds[1] = ends[1];
      }
      for (int fd = 0; fd < 3; ++fd) ::dup2(fds[fd], fd);
      for (int fd : fds) ::close(fd);
      for (int fd : toClose) ::close(fd);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(output ? std::string() : engine::test::readFile(out));
    for (std::string line; std::getline(lines, line);) outcome.lines.push_back(line);
    outcome.errors = engine::test::readFile(err);
    return outcome;
  }

  // Standard output as a pipe whose reading end is already closed, as `game | head` leaves it.
  static constexpr const char* kReaderGone = "a pipe with no reader";

  fs::path game;
  engine::test::TempFolder folder;
};

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST_F(SupermarketTrouble, InputThatIsNotPlainTextStillGetsAnAnswerALine) {
  std::string accents;  // a line too long, cut inside a two-byte character
  for (int i = 0; i < (1 << 20) / 2; ++i) accents += "\xC3\xA9";
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::vector<int> answeredLines;
    std::string says;  // in the first answer, as written
  };
  const std::vector<Case> cases{
      {"a byte that is not UTF-8", "dump \xFF\n", 1, {1}, "no object \\\"" + kReplacement + "\\\""},
      {"lines of a vertical tab and a form feed alone", "\v\n\f\nwait 0\n", 0, {3}, "\"cmd\":\"wait\""},
      {"a line too long", "x" + accents + "\nwait 0\n", 1, {1, 2}, kReplacement + "\",\"error\":\"the line is longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = run({"--script", "-"}, c.input);
    EXPECT_EQ(r.status, c.status) << r.errors;
    std::vector<int> answered;
    for (const std::string& line : r.lines) {
      ASSERT_TRUE(nlohmann::json::accept(line)) << line.substr(0, 200);
      answered.push_back(nlohmann::json::parse(line)["line"]);
    }
    ASSERT_EQ(answered, c.answeredLines);
    EXPECT_NE(r.lines[0].find(c.says), std::string::npos) << r.lines[0].substr(0, 200);
  }
}

TEST_F(SupermarketTrouble, AScriptThatCannotBeReadIsAnErrorNamingIt) {
  const Outcome r = run({"--script", folder.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_NE(r.errors.find("cannot read the script \"" + folder.path().string() + "\": Is a directory"),
            std::string::npos)
      << r.errors;
}

// Started without them, the game must not let the analytics file take their place: its
// answers and its log would land in it.
TEST_F(SupermarketTrouble, ClosedStandardStreamsDoNotLetTheAnalyticsFileTakeTheirPlace) {
  const std::string script = "wait 0.5\nads ready on\nwait 0.2\nclick " + std::string(kDemoVideoButtonPath) +
                             "\nwait 1\nads complete\nwait 0.3\nquit\n";
  std::ofstream(folder / "script.txt") << script;
  const std::vector<std::set<int>> cases{{1}, {2}, {1, 2}, {0, 1, 2}};
  for (const std::set<int>& closed : cases) {
    SCOPED_TRACE(::testing::PrintToString(closed));
    const fs::path analytics = folder / "analytics.jsonl";
    fs::remove(analytics);
    // Without standard input the script comes from a file.
    const bool withInput = !closed.contains(0);
    const std::string from = withInput ? "-" : (folder / "script.txt").string();
    const Outcome r = run({"--demo", "--analytics", analytics.string(), "--script", from}, withInput ? script : "", closed);
    // Answers that reach no one fail the run.
    EXPECT_EQ(r.status, closed.contains(1) ? 1 : 0) << r.errors;
    std::ifstream in(analytics, std::ios::binary);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
      const bool event = nlohmann::json::accept(line) && nlohmann::json::parse(line).contains("event");
      events.push_back(event ? nlohmann::json::parse(line)["event"].get<std::string>() : "not an event: " + line);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"rv_attempt", "rv_rewarded"}));
  }
}

// A script's answers are what it is run for: when none can be written the run fails, saying so.
TEST_F(SupermarketTrouble, AnswersThatCannotBeWrittenFailTheRun) {
  struct Case {
    const char* name;
    std::set<int> closed;
    const char* output;
    const char* says;
  };
  const Case cases[] = {
      {"standard output on a full device", {}, "/dev/full",
       "the answer cannot be written to standard output (No space left on device)"},
      {"standard output closed", {1}, nullptr, "standard output is closed, so the answer reaches no one"},
      {"standard output a pipe no one reads", {}, kReaderGone,
       "the answer cannot be written to standard output (Broken pipe)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = run({"--demo", "--script", "-"}, "wait 0.1\nprefs\nquit\n", c.closed, c.output);
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
  }
}

// Under a file-size limit (ulimit -f) a write past it fails like any other, and the game goes
// on and ends as it would on a full disk, instead of being killed by the limit's signal.
TEST_F(SupermarketTrouble, AFileSizeLimitFailsTheWriteNotTheGame) {
  struct Case {
    const char* name;
    const char* file;  // in the data folder, filled beyond the limit before the run
    std::string filling;
    const char* says;
  };
  const std::string event = R"({"event":"level_start","params":{"level":"1","order":"1"},"time":"2027-01-01T00:00:00.000Z"})";
  std::string events;
  while (events.size() < 4096) events += event + "\n";
  const Case cases[] = {
      {"the analytics file", "analytics.jsonl", events, "(File too large); events are only logged"},
      {"the preference file", "prefs.json", R"({"padding":")" + std::string(4096, 'x') + R"("})",
       "File too large (writing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / c.file, std::ios::binary) << c.filling;
    // The limit is the game's alone: what it prints goes through a pipe, which no limit reaches.
    const std::string command = "(ulimit -f 2; exec env -u DISPLAY -u WAYLAND_DISPLAY '" + game.string() +
                                "' --headless --data-dir '" + (folder / "data").string() + "' </dev/null) 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << "what could not be written fails the run\n" << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("1 order played"), std::string::npos) << "the game played on\n" << said;
    EXPECT_EQ(engine::test::readFile(folder / "data" / c.file), c.filling) << "what was there stays";
  }
}

}  // namespace
