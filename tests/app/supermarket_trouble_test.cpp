// The built game when what it reads or where it writes is not as expected: input that is not
// plain text, a script that cannot be read, and standard streams it was started without.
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
  // the descriptors in `closed` closed before it starts.
  Outcome run(std::vector<std::string> arguments, const std::string& input = "", const std::set<int>& closed = {}) {
    const fs::path in = folder / "stdin.txt", out = folder / "stdout.txt", err = folder / "stderr.txt";
    std::ofstream(in, std::ios::binary) << input;
    arguments.insert(arguments.begin(), {game.string(), "--headless", "--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::vector<int> toClose(closed.begin(), closed.end());

    const pid_t child = ::fork();
    if (child == 0) {
      // Only calls that are safe between fork and exec.
      const int fds[] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                         ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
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
    std::istringstream lines(engine::test::readFile(out));
    for (std::string line; std::getline(lines, line);) outcome.lines.push_back(line);
    outcome.errors = engine::test::readFile(err);
    return outcome;
  }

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
    EXPECT_EQ(r.status, 0) << r.errors;
    std::ifstream in(analytics, std::ios::binary);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
      const bool event = nlohmann::json::accept(line) && nlohmann::json::parse(line).contains("event");
      events.push_back(event ? nlohmann::json::parse(line)["event"].get<std::string>() : "not an event: " + line);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"rv_attempt", "rv_rewarded"}));
  }
}

}  // namespace
