// The committed stage file is exactly what the generator writes: nobody edits it by hand, and the
// generator stays deterministic. A write that fails leaves the committed file as it was.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content_dir.h"
#include "tests/data/tool_runner.h"

namespace {

// Reads in binary so the bytes are compared as stored. A file that can't be opened gives an empty
// string, not an error, so callers must rule out an empty result themselves.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line on which two texts differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string l, r;
  for (int line = 1;; ++line) {
    bool moreLeft = static_cast<bool>(std::getline(left, l));
    bool moreRight = static_cast<bool>(std::getline(right, r));
    // Reached when all lines matched and both texts ended together, as with "a" against "a\n":
    // getline drops the final newline, so no line shows the difference.
    if (!moreLeft && !moreRight) return "same lines, different line endings";
    if (l != r || moreLeft != moreRight) {
      return "line " + std::to_string(line) + ":\n  committed: " + l + "\n  generated: " + r;
    }
  }
}

// Throws because GoogleTest's ASSERT macros can't be used in a function that returns a value; the
// exception fails the calling test with this message.
std::filesystem::path StagegenTool() {
  std::optional<std::filesystem::path> build = tool_test::BuildDir();
  if (!build) throw std::runtime_error("no build folder: set SUPERMARKET_BUILD to the folder that holds stagegen");
  return *build / "stagegen";
}

TEST(StageFile, RegeneratesByteForByte) {
  const std::filesystem::path tool = StagegenTool();
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is missing: build the target stagegen first";

  tool_test::TempDir temp("stagegen-test");
  const std::filesystem::path out = temp.path() / "Stage.json";
  tool_test::ToolRun run = tool_test::RunTool(tool, {engine::defaultContentDir().string(), out.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string committed = ReadAll(engine::defaultContentDir() / "Stage.json");
  const std::string generated = ReadAll(out);
  // Two unreadable files would both read as empty and compare equal, so this must come before the
  // comparison.
  ASSERT_FALSE(generated.empty());
  // Compares inside EXPECT_TRUE so that a failure prints the first differing line instead of both
  // whole files.
  EXPECT_TRUE(committed == generated) << "content/Stage.json differs from the generator's output; run stagegen "
                                         "and commit the result.\nFirst difference at "
                                      << FirstDifference(committed, generated);
  // Readable by everyone, as a checked-out file is.
  EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
}

// Runs `tool` with every file it writes limited to `maxFileBytes`, as on a nearly full disk:
// a write is cut short and the next one refused.
tool_test::ToolRun RunWithFileSizeLimit(const std::filesystem::path& tool, const std::vector<std::string>& args,
                                        rlim_t maxFileBytes) {
  // The argument array is finished before the fork, leaving the child only system calls to make
  // before execv. The pointers in argv refer into words, which must not change afterwards.
  std::vector<std::string> words{tool.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  tool_test::ToolRun run;
  int output[2];
  if (::pipe(output) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    ::close(output[0]);
    ::close(output[1]);
    // An ignored signal stays ignored across execv, so in the tool the write fails with "File too
    // large", the text the test looks for.
    std::signal(SIGXFSZ, SIG_IGN);  // a refused write, not a killed process
    // Sets the soft and hard limit alike, and both survive execv. The limit applies to files, not
    // pipes, so the tool's messages still arrive in full.
    const rlimit limit{maxFileBytes, maxFileBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  char buffer[4096];
  // Drains the pipe before waiting: a child with more output than the pipe holds would block on
  // its write while the parent blocked in waitpid. The loop ends once the last write end is
  // closed.
  for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
  ::close(output[0]);
  int status = 0;
  // Only a normal exit sets the code; after a failed fork or a death by signal, exitCode keeps its
  // initial value. A failed execv shows up as 127.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

TEST(StageFile, AFullDiskLeavesTheOldFileAsItWasAndSaysSo) {
  const std::filesystem::path tool = StagegenTool();
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is missing: build the target stagegen first";
  tool_test::TempDir temp("stagegen-full-disk");
  const std::filesystem::path out = temp.path() / "Stage.json";
  const std::string old = ReadAll(engine::defaultContentDir() / "Stage.json");
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the tool starts.
  std::ofstream(out, std::ios::binary) << old;

  // The limit must stay below the size of the generated file; otherwise the write would succeed
  // and nothing would be tested.
  const tool_test::ToolRun run = RunWithFileSizeLimit(tool, {engine::defaultContentDir().string(), out.string()}, 4096);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The error must name a temporary file beside the target, which shows that the target itself was
  // not being written. The match stops at ".tmp-", so the rest of that name is left open.
  EXPECT_NE(run.output.find("stagegen: cannot write " + out.string() + ": File too large (writing " + out.string() +
                            ".tmp-"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("the old file is left as it was"), std::string::npos) << run.output;
  EXPECT_TRUE(ReadAll(out) == old) << "the committed file was cut to " << ReadAll(out).size() << " bytes";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"Stage.json"}) << "no temporary file is left behind";
}

}  // namespace
