// Driver lines handed in from outside while the game runs.
#include "engine/app/script_inbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Status = engine::ScriptSource::Status;

// Collects until NotYet, the answer that ends the loop. It asks with `true`, to wait, so a call
// that blocked on an empty inbox would hang the test.
std::vector<std::pair<Status, std::string>> drain(engine::ScriptInbox& inbox) {
  std::vector<std::pair<Status, std::string>> got;
  std::string line;
  for (Status s; (s = inbox.next(line, true)) != Status::NotYet;) got.emplace_back(s, line);
  return got;
}

TEST(ScriptInbox, HandsOutEachLineOnceAndWaitsForMoreInsteadOfEnding) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A final newline adds no blank line, a carriage return before the newline is dropped, and text
  // sent without a newline still counts as a whole line.
  const Case cases[] = {
      {"tap 1 2", {"tap 1 2"}},
      {"wait 1\nprefs\n", {"wait 1", "prefs"}},
      {"wait 1\r\nquit", {"wait 1", "quit"}},
      {"", {""}},  // a blank line, which the driver skips
      {"a\n\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    engine::ScriptInbox inbox;
    inbox.sender().send(c.text);
    std::vector<std::pair<Status, std::string>> want;
    for (const std::string& l : c.lines) want.emplace_back(Status::Line, l);
    EXPECT_EQ(drain(inbox), want) << c.text;
    std::string line;
    EXPECT_EQ(inbox.next(line, true), Status::NotYet) << "an empty inbox is not the end, even when asked to wait";
  }
}

TEST(ScriptInbox, RefusesALineLongerThanTheDriverTakes) {
  engine::ScriptInbox inbox;
  inbox.sender().send(std::string(engine::ScriptSource::kLongestLine + 1, 'x') + "\nprefs");
  const auto got = drain(inbox);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, Status::TooLong);
  // The refused line comes back cut to the limit. Its last character is dropped, not handed out as
  // a line of its own, so "prefs" is the second entry.
  EXPECT_EQ(got[0].second.size(), engine::ScriptSource::kLongestLine);
  EXPECT_EQ(got[1], std::make_pair(Status::Line, std::string("prefs")));
}

TEST(ScriptInbox, ASenderThatOutlivesTheInboxIsHarmless) {
  auto inbox = std::make_unique<engine::ScriptInbox>();
  // The sender is an object apart from the inbox, so it can be held after the inbox is destroyed.
  engine::ScriptInbox::Sender sender = inbox->sender();
  inbox.reset();
  sender.send("tap 1 2");  // goes nowhere, and touches nothing freed
}

}  // namespace
