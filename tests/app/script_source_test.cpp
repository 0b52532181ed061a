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
  for (auto status = source->next(line, true); status == ScriptSource::Status::Line || status == ScriptSource::Status::TooLong;
       status = source->next(line, true))
    sizes.push_back(line.size());
  ASSERT_FALSE(sizes.empty());
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_LE(sizes[i], size_t(1) << 20);
  EXPECT_EQ(line, "quit");
}

// Every script line is one line of the source, however long: what is cut off a long line is
// skipped, never handed out as lines of its own.
TEST(ScriptStream, ALineTooLongIsOneLineRefusedAndTheNextOneFollows) {
  using Status = ScriptSource::Status;
  constexpr size_t kMost = ScriptSource::kLongestLine;
  struct Case {
    const char* name;
    std::string text;
    Status status;
    size_t size;  // of what the source hands out for the line
  };
  const std::vector<Case> cases{
      // Read in chunks of 4 KiB, its break comes after its last byte, in a read of its own.
      {"as long as allowed", std::string(kMost, 'x') + "\n", Status::Line, kMost},
      {"as long as allowed, with a carriage return", std::string(kMost, 'x') + "\r\n", Status::Line, kMost},
      {"one byte too long", std::string(kMost + 1, 'x') + "\n", Status::TooLong, kMost},
      {"three times too long", std::string(3 * kMost, 'x') + "\n", Status::TooLong, kMost},
      {"too long, and the last line", std::string(kMost + 2, 'x'), Status::TooLong, kMost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TempFolder folder;
    std::ofstream(folder / "s.txt", std::ios::binary) << c.text << (c.text.back() == '\n' ? "quit\n" : "");
    std::string error;
    auto source = engine::ScriptStream::open((folder / "s.txt").string(), error);
    ASSERT_TRUE(source) << error;
    std::string line;
    ASSERT_EQ(source->next(line, true), c.status);
    EXPECT_EQ(line.size(), c.size);
    if (c.text.back() == '\n') {
      ASSERT_EQ(source->next(line, true), Status::Line);
      EXPECT_EQ(line, "quit");
    }
    EXPECT_EQ(source->next(line, true), Status::End);
  }
}

// A read error is not the end of the script: it says so, naming the file and why.
TEST(ScriptStream, AFileThatCannotBeReadFailsWithTheReason) {
  engine::test::TempFolder folder;
  struct Case {
    std::string path;
    const char* why;
  };
  for (const Case& c : {Case{folder.path().string(), "Is a directory"}, Case{"/proc/self/mem", "Input/output error"}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto source = engine::ScriptStream::open(c.path, error);
    ASSERT_TRUE(source) << error;
    std::string line;
    for (int call = 0; call < 2; ++call) {  // and it stays failed
      ASSERT_EQ(source->next(line, true), ScriptSource::Status::Failed);
      EXPECT_EQ(line, "cannot read the script \"" + c.path + "\": " + c.why);
    }
  }
}
