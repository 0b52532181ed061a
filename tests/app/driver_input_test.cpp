// What the automation driver makes of input that is not plain: whitespace of every kind, bytes
// that are not UTF-8, lines too long to take, and scripts that cannot be read. Every line still
// gets its answer, and nothing escapes the driver.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/log.h"
#include "tests/app/driver_fixture.h"
#include "testkit/temp_folder.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool holds(const nlohmann::json& text, const std::string& part) {
  return text.get<std::string>().find(part) != std::string::npos;
}

}  // namespace

TEST_F(DriverTest, WhitespaceOfEveryKindSeparatesWordsAndALineOfItAloneIsBlank) {
  const auto answers = run({"\v", "\f", " \t\v\f\r", "wait\v0", "\fwait\t0\f", "dump\vCrate\f"});
  ASSERT_EQ(answers.size(), 3u);
  const std::vector<std::pair<int, const char*>> expected{{4, "wait"}, {5, "wait"}, {6, "dump"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(answers[i]["ok"]) << answers[i];
    EXPECT_EQ(answers[i]["line"], expected[i].first);
    EXPECT_EQ(answers[i]["cmd"], expected[i].second);
  }
  EXPECT_EQ(answers[2]["objects"][0]["path"], "Crate");
  EXPECT_EQ(failures, 0);
}

// The fixture's sink writes each answer as JSON, which fails on bytes that are not UTF-8.
TEST_F(DriverTest, BytesThatAreNotUtf8AreReplacedInTheAnswer) {
  engine_.service<engine::DriverCommands>().add("echo", "echo WORDS", [](const std::vector<std::string>& args) {
    return engine::DriverReply::success({{"words", args}});
  });
  struct Case {
    std::string line;
    const char* field;  // of the answer, quoting the input
    std::string says;
  };
  const std::vector<Case> cases{
      {"dump \xFF", "error", "no object \"" + kReplacement + "\""},
      {"\xFF\xFE", "cmd", kReplacement + kReplacement},
      {"click caf\xC3", "error", "caf" + kReplacement},
      {"tap \xE2\x82 1", "error", "not \"" + kReplacement},
      {"echo \xC3(", "words", kReplacement + "("},
      {"dump caf\xC3\xA9", "error", "caf\xC3\xA9"},  // text that is UTF-8 stays as it is
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(c.line);
  const auto answers = run(lines);
  ASSERT_EQ(answers.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Json& field = answers[i][cases[i].field];
    EXPECT_TRUE(holds(field.is_array() ? field[0] : field, cases[i].says)) << answers[i];
    EXPECT_EQ(answers[i]["line"], i + 1);
  }
}

TEST_F(DriverTest, AnAnswerTheSinkCannotTakeFailsItsCommandAndTheRunGoesOn) {
  std::vector<std::string> given;
  engine::Driver driver(
      engine_, std::make_unique<engine::ScriptLines>(std::vector<std::string>{"wait 0", "prefs"}),
      [&](const nlohmann::ordered_json& answer) {
        if (answer["line"] == 1) throw std::runtime_error("the pipe is gone");
        given.push_back(answer["cmd"]);
      });
  engine::HeadlessFrontend frontend{engine::LaunchOptions{}};
  EXPECT_EQ(engine::runLoop(engine_, frontend, &driver), engine::LoopEnd::ScriptDone);
  EXPECT_EQ(given, std::vector<std::string>{"prefs"});
  EXPECT_EQ(driver.failures(), 1);
  EXPECT_TRUE(engine::Log::contains("the pipe is gone", engine::LogLevel::Error));
}

// The cut falls inside a two-byte character; the line's rest is skipped, not run as more lines.
TEST_F(DriverTest, ALineTooLongIsRefusedAndTheLinesAfterItKeepTheirNumbers) {
  engine::test::TempFolder folder;
  std::string accents;
  for (size_t i = 0; i < engine::ScriptSource::kLongestLine / 2; ++i) accents += "\xC3\xA9";
  std::ofstream(folder / "s.txt", std::ios::binary) << "x" << accents << "\nwait 0\nfrobnicate\n";
  std::string error;
  auto source = engine::ScriptStream::open((folder / "s.txt").string(), error);
  ASSERT_TRUE(source) << error;
  const auto answers = run(std::move(source));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[0]["ok"]);
  EXPECT_EQ(answers[0]["error"], "the line is longer than 1048576 bytes, so it was not run");
  EXPECT_TRUE(holds(answers[0]["cmd"], kReplacement)) << "the character the cut split";
  EXPECT_EQ(answers[1]["line"], 2);
  EXPECT_TRUE(answers[1]["ok"]);
  EXPECT_EQ(answers[2]["line"], 3);
  EXPECT_EQ(failures, 2);
}

TEST_F(DriverTest, AScriptThatCannotBeReadEndsItAsAFailure) {
  engine::test::TempFolder folder;
  std::string error;
  auto source = engine::ScriptStream::open(folder.path().string(), error);
  ASSERT_TRUE(source) << error;
  testing::internal::CaptureStderr();
  const auto answers = run(std::move(source));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(loopEnd, engine::LoopEnd::ScriptDone);
  EXPECT_NE(said.find("script: cannot read the script \"" + folder.path().string() + "\": Is a directory"),
            std::string::npos)
      << said;
}
