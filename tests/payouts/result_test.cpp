// The day's result on the booted game: the headline, the stats, the three button layouts, the
// day settled in one saved change, and what Continue and Retry leave for the next start.
#include <array>
#include <string>

#include "tests/screens/screen_fixture.h"
#include "ui/ui_result.h"

namespace {

struct Day {
  int32_t orders, lines, matched, earning;
};

class ResultTest : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(ui().result && controller<UIResult>(ui().result));
  }

  UIResult& result() { return *controller<UIResult>(ui().result); }

  // Ends day `currLevel` with these counters and shows the result.
  void EndDay(const Day& d, int32_t currLevel = 7) {
    {
      GameManager::SaveBatch batch;
      game().CurrLevel(currLevel);
      game().LastOrder(d.orders);
      game().TotalAllItem(d.lines);
      game().ItemMatch(d.matched);
      game().TotalEarning(d.earning);
    }
    writesBefore_ = StoredWrites();
    ui().UIState(UISTATE::RESULT, 0);
    Seconds(0.1);
    ASSERT_EQ(ui().currState, UISTATE::RESULT);
  }

  // Which of cont[0], cont[1], retry[0], retry[1] show.
  std::array<bool, 4> Layout() {
    auto shown = [](const engine::Ref<engine::ui::Button>& b) { return b && b->object().activeInScene(); };
    return {shown(result().cont[0]), shown(result().cont[1]), shown(result().retry[0]), shown(result().retry[1])};
  }

  int writesBefore_ = 0;
};

struct LayoutCase {
  const char* name;
  Day day;
  const char* title;
  const char* orders;
  const char* matched;
  const char* missed;
  std::array<bool, 4> layout;  // cont[0], cont[1], retry[0], retry[1]
};

TEST_F(ResultTest, SumsUpTheDayAndChoosesTheButtons) {
  const LayoutCase cases[] = {
      {"perfect", {4, 10, 10, 700}, "GREAT JOB\nFOR TODAY!", "4/4", "10/10", "0/10", {false, true, false, false}},
      {"partial", {4, 10, 7, 550}, "LETS WORK HARDER\nFOR THE NEXT DAY", "4/4", "7/10", "3/10", {true, false, true, false}},
      {"one line missed", {4, 10, 9, 650}, "LETS WORK HARDER\nFOR THE NEXT DAY", "4/4", "9/10", "1/10", {true, false, true, false}},
      {"none complete", {3, 6, 0, 150}, "LETS WORK HARDER\nFOR THE NEXT DAY", "3/3", "0/6", "6/6", {false, false, false, true}},
      {"no lines", {2, 0, 0, 100}, "GREAT JOB\nFOR TODAY!", "2/2", "0/0", "0/0", {false, false, false, true}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndDay(c.day);
    EXPECT_EQ(result().titleText->text, c.title);
    EXPECT_EQ(result().orderComplete->text, c.orders);
    EXPECT_EQ(result().itemMatch->text, c.matched);
    EXPECT_EQ(result().itemMiss->text, c.missed);
    EXPECT_EQ(result().totalEarning->text, "EARNINGS: <sprite=22> " + std::to_string(c.day.earning));
    EXPECT_EQ(Layout(), c.layout);
    // Settled in one write: the counters cleared; the day waits for the player's choice.
    EXPECT_EQ(StoredWrites(), writesBefore_ + 1);
    const UserData stored = StoredRecord();
    EXPECT_EQ(stored.lastOrder, 0);
    EXPECT_EQ(stored.totalItem, 0);
    EXPECT_EQ(stored.itemMatch, 0);
    EXPECT_EQ(stored.totalEarning, 0);
    EXPECT_EQ(stored.currLevel, 7);
  }
}

struct ChoiceCase {
  const char* name;
  Day day;
  size_t button;  // 0, 1: cont[0], cont[1]; 2, 3: retry[0], retry[1]
  int32_t currLevel;
};

// Whichever button, the counters stay cleared; Continue leaves the next day, Retry the same
// one; a second press changes nothing more.
TEST_F(ResultTest, ContinueTakesTheNextDayAndRetryTheSameOneOnce) {
  const ChoiceCase cases[] = {
      {"perfect, continue", {4, 10, 10, 700}, 1, 8},
      {"partial, continue", {4, 10, 7, 550}, 0, 8},
      {"partial, retry", {4, 10, 7, 550}, 2, 7},
      {"none complete, retry", {3, 6, 0, 150}, 3, 7},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndDay(c.day);
    const auto& list = c.button < 2 ? result().cont : result().retry;
    engine::SceneObject& button = list[c.button % 2]->object();
    ASSERT_TRUE(Tap(&button));
    if (button.activeInScene()) Tap(&button);  // a second press, while the screen still shows
    Seconds(0.1);
    EXPECT_EQ(game().CurrLevel(), c.currLevel);
    const UserData stored = StoredRecord();
    EXPECT_EQ(stored.currLevel, c.currLevel);
    EXPECT_EQ(stored.lastOrder, 0);
    EXPECT_EQ(stored.totalItem, 0);
    EXPECT_EQ(stored.itemMatch, 0);
    EXPECT_EQ(stored.totalEarning, 0);
    // The way back to the menu ends before the next case.
    ASSERT_TRUE(SecondsUntil(5, [&] { return !ui().transition->activeInScene() && ui().currState == UISTATE::MENU; }));
  }
}

}  // namespace

namespace {

// Past the stage file's days each day is drawn: Retry still plays the same one again.
TEST_F(ResultTest, RetryOnADayPastTheStageFilePlaysTheSameDayAgain) {
  auto reload = [&] {
    game().startRoutine(game().LoadLevel(false));  // as the level-reload transition does
    Seconds(0.2);
    return game().Level();
  };
  for (const int32_t day : {51, 60, 133}) {
    SCOPED_TRACE(day);
    EndDay({4, 10, 7, 550}, day);
    ASSERT_TRUE(Tap(&result().retry[0]->object()));
    const int32_t level = reload();
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 49);
    EndDay({4, 10, 7, 550}, day);
    ASSERT_TRUE(Tap(&result().retry[0]->object()));
    EXPECT_EQ(reload(), level);
    ui().RaycastTarget(false);
  }
}

}  // namespace
