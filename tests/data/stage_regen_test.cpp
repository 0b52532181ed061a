// The committed stage file is exactly what the generator writes: nobody edits it by hand, and the
// generator stays deterministic.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/data/tool_runner.h"

namespace {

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
    if (!moreLeft && !moreRight) return "same lines, different line endings";
    if (l != r || moreLeft != moreRight) {
      return "line " + std::to_string(line) + ":\n  committed: " + l + "\n  generated: " + r;
    }
  }
}

TEST(StageFile, RegeneratesByteForByte) {
  std::optional<std::filesystem::path> build = tool_test::BuildDir();
  ASSERT_TRUE(build) << "no build folder: set SUPERMARKET_BUILD to the folder that holds the stagegen binary";
  const std::filesystem::path tool = *build / "stagegen";
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is missing: build the target stagegen first";

  tool_test::TempDir temp("stagegen-test");
  const std::filesystem::path out = temp.path() / "Stage.json";
  tool_test::ToolRun run = tool_test::RunTool(tool, {CONTENT_DIR, out.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string committed = ReadAll(std::filesystem::path(CONTENT_DIR) / "Stage.json");
  const std::string generated = ReadAll(out);
  ASSERT_FALSE(generated.empty());
  EXPECT_TRUE(committed == generated) << "content/Stage.json differs from the generator's output; run stagegen "
                                         "and commit the result.\nFirst difference at "
                                      << FirstDifference(committed, generated);
}

}  // namespace
