// Script lines from files and standard input.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/script_source.h"
#include "testkit/temp_folder.h"

using engine::ScriptSource;

TEST(ScriptStream, HandsOutWholeLinesAndTheLastOneWithoutABreak) {
  engine::test::TempFolder folder;
  std::ofstream(folder / "s.txt", std::ios::binary) << "wait 1\r\n\ntap 1 2\nquit";
  std::string error;
  auto source = engine::ScriptStream::open((folder / "s.txt").string(), error);
  ASSERT_TRUE(source) << error;
  std::vector<std::string> lines;
  std::string line;
  while (source->next(line, true) == ScriptSource::Status::Line) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"wait 1", "", "tap 1 2", "quit"}));
  EXPECT_EQ(source->next(line, false), ScriptSource::Status::End);
}

TEST(ScriptStream, AMissingFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(engine::ScriptStream::open("/nonexistent/script.txt", error));
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos) << error;
}

TEST(ScriptStream, EndlessInputWithoutLineBreaksIsCutIntoBoundedLines) {
  engine::test::TempFolder folder;
  std::ofstream(folder / "s.txt", std::ios::binary) << std::string(3u << 20, 'x') << "\nquit\n";
  std::string error;
  auto source = engine::ScriptStream::open((folder / "s.txt").string(), error);
  ASSERT_TRUE(source) << error;
  std::vector<size_t> sizes;
  std::string line;
  while (source->next(line, true) == ScriptSource::Status::Line) sizes.push_back(line.size());
  ASSERT_FALSE(sizes.empty());
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_LE(sizes[i], size_t(1) << 20);
  EXPECT_EQ(line, "quit");
}
