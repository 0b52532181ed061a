// The input storm: the real game, headless on the virtual clock, takes 100,000 random input
// events (taps, drags of a press, moves and a release, releases without a press, Back presses)
// in bursts between stretches of the
// order player's own play, so that they land on every screen, the pause dialog and the shop,
// in transitions and during coin flights. Throughout: no error line in the log, coins only as
// the saved record explains them, the input blocker always comes down. Afterwards the player
// still completes an order. Seeded: STORM_SEED=N runs another storm, STORM_EVENTS=N a longer
// one; a failure prints the seed, the last events and the last log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/order_player.h"
#include "engine/app/driver.h"
#include "engine/app/script_source.h"
#include "engine/random.h"
#include "gameplay/item.h"
#include "services/local_advertising.h"
#include "services/outside_services.h"
#include "testkit/recording_analytics.h"
#include "tests/screens/screen_fixture.h"
#include "tests/storm/input_storm.h"
#include "tests/storm/coin_audit.h"
#include "tests/storm/storm_aim.h"
#include "ui/ui_win.h"

namespace {

constexpr long kEvents = 100000;         // STORM_EVENTS=N gives another number
constexpr long kBootEvents = 1000;       // of them, while the game boots
constexpr long kSeed = 2;                // STORM_SEED=N gives another storm
constexpr int kBootFrames = 900;
constexpr double kBlockerLimit = 20;     // seconds of real time the input blocker may stay up
constexpr double kLastOrderLimit = 300;  // seconds of game time the player may take for it
constexpr float kFloor = -1;             // world height no product goes below
constexpr int kFloorCheckFrames = 30;
constexpr double kFarShare = 0.25;       // of the stretches of play, those that go on to a screen
constexpr double kFarSeconds = 200;      // of game at most, for such a stretch
constexpr int kStartMoney = 30000;       // enough for every skin, so the storm can buy them

// The number in the environment variable, or `fallback` without one.
long FromEnvironment(const char* name, long fallback) {
  const char* given = std::getenv(name);
  return given && *given ? std::strtol(given, nullptr, 10) : fallback;
}

const char* StateName(UISTATE state) {
  static constexpr const char* kNames[] = {"menu", "leave", "ingame", "settings", "win", "lose", "shop", "order", "result"};
  const size_t i = size_t(state);
  return i < std::size(kNames) ? kNames[i] : "unknown";
}

bool Shows(const engine::Ref<engine::SceneObject>& object) { return object && object->activeInScene(); }

}  // namespace

class StormTest : public ScreenTest {
 protected:
  StormTest() : seed_(uint32_t(FromEnvironment("STORM_SEED", kSeed))), aim_(engine_), storm_(seed_, std::ref(aim_)) {
    engine_.service<engine::Random>().seed(seed_);
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics_ = recorder.get();
    engine_.install<AnalyticsService>(std::move(recorder));
  }

  // The record the game starts from: money for every skin.
  static UserData StartRecord() {
    UserData record;
    record.money = kStartMoney;
    return record;
  }

  // What shows now: the state, then what lies over it.
  std::vector<std::string> Showing() {
    engine::Ref<UIManager> manager = UIManager::Instance();
    if (!manager || !manager->BootDone()) return {"boot"};
    std::vector<std::string> parts{StateName(manager->currState)};
    if (Shows(manager->pause)) parts.push_back("pause");
    if (Shows(manager->transition)) parts.push_back("transition");
    if (Shows(manager->raycast)) parts.push_back("blocker");
    if (game().PendingReward() > 0) parts.push_back("coin flight");
    if (static_cast<LocalAdvertising&>(advertisingService()).showing()) parts.push_back("video");
    return parts;
  }

  // One frame: this frame's share of the storm, or of the player's commands; then the checks.
  void Frame(engine::Driver* player) {
    const std::vector<std::string> showing = Showing();
    if (storm_.bursting()) {
      const long before = storm_.events();
      storm_.feed(engine_.service<engine::Input>(), frames_, Describe(showing));
      for (const std::string& part : showing) eventsOn_[part] += storm_.events() - before;
    }
    if (player) player->beforeFrame(false);
    frame(kFrame);
    ++frames_;
    if (player) player->afterFrame(kFrame);
    Check();
  }

  // The player plays for `seconds` of frames, until `reached` holds, or until it stops; false
  // when it stopped.
  template <class Reached>
  bool Play(engine::Driver& driver, double seconds, Reached reached) {
    for (double t = 0; t < seconds && fault_.empty() && !reached(); t += kFrame) {
      if (driver.finished()) return false;
      Frame(&driver);
    }
    return !driver.finished();
  }

  // Where a long stretch of play stops, so that the next burst lands there: the win screen,
  // the coin flight, the day's result, a transition.
  std::function<bool()> Destination(engine::Random& pace) {
    switch (pace.range(0, 4)) {
      case 0: return [this] { return ui().currState == UISTATE::WIN; };
      case 1: return [this] { return game().PendingReward() > 0; };
      case 2: return [this] { return ui().currState == UISTATE::RESULT; };
      default: return [this] { return Shows(ui().transition); };
    }
  }

  // A driver playing the player's commands; their answers are kept, the last few, for a report.
  std::unique_ptr<engine::Driver> DriverFor(OrderPlayer& player) {
    auto answered = [this, &player](const nlohmann::ordered_json& answer) {
      const int line = answer.value("line", 0);
      answers_.push_back(answer.dump() + " " + player.says(line));
      if (answers_.size() > 12) answers_.pop_front();
    };
    return std::make_unique<engine::Driver>(
        engine_, std::make_unique<engine::ScriptGenerator>([&player] { return player.next(); }), answered);
  }
  std::string LastAnswers() const {
    std::string out;
    for (const std::string& a : answers_) out += "  " + a + "\n";
    return out;
  }

  void Fault(const std::string& what) {
    if (!fault_.empty()) return;
    fault_ = what + "\n  at frame " + std::to_string(frames_) + ", after " + std::to_string(storm_.gestures()) +
             " gestures, on " + Describe(Showing());
  }
  static std::string Describe(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : "+") + part;
    return out;
  }

  // The checks after every frame.
  void Check() {
    for (const engine::LogEntry& e : engine::Log::entries()) {
      if (e.level == engine::LogLevel::Warning) ++warnings_;
      if (e.level == engine::LogLevel::Error) Fault("an error line in the log: " + e.text);
      logTail_.push_back(std::string(engine::toString(e.level)) + ": " + e.text);
      if (logTail_.size() > 12) logTail_.pop_front();
    }
    engine::Log::clear();

    // No product falls out of the store: whatever is picked stays where a finger can reach it.
    // (Looked at now and then: one that falls keeps falling.)
    if (frames_ % kFloorCheckFrames == 0) engine_.scene().forEachLive<Item>([&](Item& item) {
      if (item.transform().position().y < kFloor) Fault("a product fell through the floor: " + item.object().path());
      return fault_.empty();
    });
    if (game().Money() < 0) Fault("the money is " + std::to_string(game().Money()));

    const double now = engine::clocks().realTime;
    if (Shows(ui().raycast)) {
      if (blockerSince_ < 0) blockerSince_ = now;
      longestBlocker_ = std::max(longestBlocker_, now - blockerSince_);
      if (now - blockerSince_ > kBlockerLimit)
        Fault("the input blocker has been up for " + std::to_string(now - blockerSince_) + " s");
    } else {
      blockerSince_ = -1;
    }

    if (StoredWrites() != writesSeen_) {
      writesSeen_ = StoredWrites();
      std::vector<std::string> rewarded;
      for (; analyticsSeen_ < analytics_->events.size(); ++analyticsSeen_) {
        const RecordedEvent& e = analytics_->events[analyticsSeen_];
        if (e.name == "rv_rewarded" && !e.parameters.empty()) rewarded.push_back(e.parameters.front().value);
      }
      const UIWin* win = PreLoader::Get<UIWin>(ui().win.get()).get();
      const UserData record = StoredRecord();
      if (const std::string wrong = coins_.next(record, rewarded, win ? win->Multiplier() : 2); !wrong.empty())
        Fault("the saved coins: " + wrong);
      won_ = record.tutorCount;
      bought_ = record.totalSkin;
    }
  }

  // The seed, the fault, the last events and log lines; empty when there is no fault.
  std::string Report() const {
    if (fault_.empty()) return {};
    std::string out = "storm seed " + std::to_string(seed_) + " (STORM_SEED=" + std::to_string(seed_) +
                      " runs it again): " + fault_ + "\nlast events:\n" + storm_.tail() + "last log lines:\n";
    for (const std::string& line : logTail_) out += "  " + line + "\n";
    return out;
  }

  uint32_t seed_;
  StormAim aim_;
  InputStorm storm_;
  RecordingAnalytics* analytics_ = nullptr;  // owned by the engine
  CoinAudit coins_{StartRecord()};
  std::map<std::string, long> eventsOn_;  // storm events fed while each part showed
  std::deque<std::string> logTail_;
  std::deque<std::string> answers_;  // the player's last commands answered
  std::string fault_;
  long frames_ = 0;
  long warnings_ = 0;
  int writesSeen_ = 0;
  size_t analyticsSeen_ = 0;
  double blockerSince_ = -1;
  double longestBlocker_ = 0;
  int won_ = 0;
  int bought_ = 0;
};

TEST_F(StormTest, HundredThousandRandomEventsLeaveTheGamePlayable) {
  UseMemoryStore(engine::encodePreferences({{UserData::kKey, StartRecord().ToJson()}}));
  buildMainScene(engine_);
  ui().Init();
  storm_.burst(kBootEvents);
  for (int f = 0; f < kBootFrames && fault_.empty() && !(ui().BootDone() && game().levelController); ++f) Frame(nullptr);
  ASSERT_TRUE(ui().BootDone() && !ui().BootFailed()) << Report();

  // Bursts of the storm between stretches of play, so that the game moves on through every
  // screen between the bursts.
  engine::Random& pace = storm_.random();
  int stretches = 0, stalled = 0;
  const long total = FromEnvironment("STORM_EVENTS", kEvents);
  while (storm_.events() < total && fault_.empty()) {
    storm_.burst(int(std::min<long>(total - storm_.events(), pace.range(1500, 6000))));
    while (storm_.bursting() && fault_.empty()) Frame(nullptr);
    OrderPlayer player(100);
    auto driver = DriverFor(player);
    // Most stretches are a few steps of play; every few the player plays on to a screen that
    // takes whole orders to reach.
    const bool played = pace.value() < kFarShare ? Play(*driver, kFarSeconds, Destination(pace))
                                                 : Play(*driver, pace.range(1.f, 8.f), [] { return false; });
    stalled += !played;
    ++stretches;
  }
  const int wonInStorm = won_;

  // The player takes over and completes the next order.
  OrderPlayer player(1);
  auto driver = DriverFor(player);
  for (double t = 0; t < kLastOrderLimit && fault_.empty() && !driver->finished(); t += kFrame) Frame(driver.get());
  const bool settled = [&] {
    for (double t = 0; t < 10 && fault_.empty(); t += kFrame) {
      if (!Shows(ui().raycast) && game().PendingReward() == 0 && ui().BootDone()) return true;
      Frame(nullptr);
    }
    return false;
  }();

  std::printf("storm seed %u: %ld gestures, %ld events, %ld frames (%.0f s of game), %d stretches of play (%d stopped early),"
              " %d orders won, %d skins bought, %ld coin changes explained, %ld warnings, the blocker up %.2f s at most\n",
              seed_, storm_.gestures(), storm_.events(), frames_, double(frames_) * kFrame, stretches, stalled,
              wonInStorm, bought_, coins_.explained(), warnings_, longestBlocker_);
  std::string spread;
  for (const auto& [part, events] : eventsOn_) spread += " " + part + " " + std::to_string(events) + ",";
  std::printf("events fed on:%s\n", spread.c_str());

  ASSERT_TRUE(fault_.empty()) << Report();
  EXPECT_TRUE(player.failure().empty()) << player.failure() << " on " << Describe(Showing()) << ", its last commands:\n"
                                         << LastAnswers();
  EXPECT_EQ(player.ordersPlayed(), 1) << "on " << Describe(Showing()) << ", the player's last commands:\n" << LastAnswers();
  EXPECT_EQ(won_, wonInStorm + 1) << "the order the player finished was not counted";
  EXPECT_TRUE(settled) << "the blocker or a coin flight never ended after the last order";
  EXPECT_EQ(coins_.settled(), "");
  EXPECT_EQ(StoredRecord().money, game().Money());
  // The storm reached every screen and what lies over them.
  for (const char* part : {"boot", "menu", "leave", "settings", "shop", "order", "ingame", "pause", "transition", "win",
                           "coin flight", "result", "video"})
    EXPECT_GT(eventsOn_[part], 0) << "no storm event landed on " << part;
  EXPECT_GT(wonInStorm, 0) << "no order was won amid the storm";
}
