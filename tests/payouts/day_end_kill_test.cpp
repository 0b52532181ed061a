// The last order of a day played from the packed box to the next day's first order, with the game
// killed at every stored moment on the way: a kill leaves storage holding what it held at that
// moment, so each moment is replayed by starting a fresh game on those bytes. Whatever the
// moment, the start leads where the screens would have (on to day 2; day 1 again when no line
// was complete, as the result's lone Retry would), with the packed order paid exactly once and a
// finished day never paid or played again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "gameplay/rules.h"
#include "services/local_advertising.h"
#include "services/outside_services.h"
#include "templates/store/main_scene.h"
#include "testkit/order_end.h"
#include "testkit/store_session.h"
#include "ui/ui_manager.h"
#include "ui/ui_result.h"
#include "ui/ui_win.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int32_t kStartMoney = 100;  // a first start's

// Storage in memory that keeps a copy of every write, in order.
class RecordingStorage final : public engine::PreferenceStorage {
 public:
  RecordingStorage(std::optional<std::string> bytes, std::vector<std::string>& writes) : memory_(std::move(bytes)), writes_(writes) {}
  engine::StoredBytes read() override { return memory_.read(); }
  bool write(std::string_view bytes) override {
    writes_.emplace_back(bytes);
    return memory_.write(bytes);
  }
  engine::KeptCopy keepCopy(std::string_view bytes) override { return memory_.keepCopy(bytes); }
  std::string describe() const override { return memory_.describe(); }
  const std::optional<std::string>& bytes() const { return memory_.bytes(); }

 private:
  engine::MemoryPreferenceStorage memory_;
  std::vector<std::string>& writes_;
};

// The game started on `stored`, as a phone runs it.
struct Game {
  Game(std::optional<std::string> stored, std::vector<std::string>& writes) {
    engine::EngineOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    engine = std::make_unique<engine::Engine>(options);
    auto owned = std::make_unique<RecordingStorage>(std::move(stored), writes);
    storage = owned.get();
    engine->install(std::make_unique<engine::PreferenceService>(std::move(owned)));
    buildMainScene(*engine);
    booted = bootStore(*engine);
  }
  bool until(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      engine->step(kFrame);
    }
    return done();
  }
  void seconds(double s) { until(s, [] { return false; }); }
  GameManager& game() { return *GameManager::Instance(); }
  UIManager& ui() { return *UIManager::Instance(); }
  template <class T>
  T* screen(const engine::Ref<engine::SceneObject>& root) { return root ? root->get<T>() : nullptr; }

  std::unique_ptr<engine::Engine> engine;
  RecordingStorage* storage = nullptr;
  bool booted = false;
};

// How the player leaves the packed order.
enum class Leave { Continue, Video, HomeBeforeTheWinScreen };

struct Case {
  const char* name;
  Leave leave;
  bool complete = true;  // every line picked complete; else nothing picked
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DayEndKillTest : public ::testing::TestWithParam<Case> {
 protected:
  DayEndKillTest() { engine::Log::setEcho(false); }
  ~DayEndKillTest() override { engine::Log::setEcho(true); }
};

TEST_P(DayEndKillTest, EveryStoredMomentFromThePackedBoxLeadsWhereTheScreensWouldPaidOnce) {
  const Case& c = GetParam();
  // The moments: what storage holds right after the box is packed, then each later write.
  std::vector<std::string> writes;
  std::vector<std::optional<std::string>> moments;
  size_t firstWithVideo = SIZE_MAX;  // the first moment whose record owes the video's extra
  int32_t reward = 0, multiplier = 1;
  const int32_t nextDay = c.complete ? 2 : 1;
  {
    Game g(std::nullopt, writes);
    ASSERT_TRUE(g.booted);
    GameManager& game = g.game();
    ASSERT_EQ(game.CurrLevel(), 1);
    ASSERT_FALSE(OrderPresent(StageManager::Instance()->data, game.Level(), 1)) << "the case is built for a day of one order";
    const auto lines = game.CurrentOrder();
    ASSERT_FALSE(lines.empty());
    if (c.complete)
      for (size_t i = 0; i < lines.size(); ++i) pickProducts(g.engine->scene(), game, int(i) + 1, lines[i].itemID, lines[i].quantity);
    reward = rules::OrderReward(c.complete ? int64_t(lines.size()) : 0);
    finishOrder(game);
    const size_t packedAt = writes.size();
    moments.push_back(g.storage->bytes());

    if (c.leave == Leave::HomeBeforeTheWinScreen) {
      g.seconds(0.5);
      g.ui().StartTransition(0, false);  // the pause dialog's Home
    } else {
      ASSERT_TRUE(g.until(3, [&] { return g.ui().currState == UISTATE::WIN; }));
      UIWin* win = g.screen<UIWin>(g.ui().win);
      ASSERT_TRUE(win);
      g.seconds(0.5);  // before the finishing counts the order
      ASSERT_EQ(game.TempMoney(), reward);
      if (c.leave == Leave::Video) {
        multiplier = win->Multiplier();
        auto& ads = static_cast<LocalAdvertising&>(advertisingService());
        ads.setAvailable(true);
        g.engine->step(kFrame);
        win->WatchAds();
        g.engine->step(kFrame);
        const size_t before = writes.size();
        ASSERT_TRUE(ads.endShow(AdShowCompletion::COMPLETED));
        ASSERT_TRUE(g.until(1, [&] { return writes.size() > before; })) << "the video's reward is owed in a saved change";
        ASSERT_GT(game.PendingReward(), reward) << "the first write after the video owes its extra";
        firstWithVideo = 1 + (before - packedAt);
      } else {
        win->Continue();
      }
      ASSERT_TRUE(g.until(5, [&] { return g.ui().currState == UISTATE::RESULT; }));
      g.seconds(0.5);
      UIResult* result = g.screen<UIResult>(g.ui().result);
      ASSERT_TRUE(result);
      if (c.complete)
        result->Continue();
      else
        result->Retry();  // the only button of a day without a complete line
    }
    ASSERT_TRUE(g.until(5, [&] { return g.ui().currState == UISTATE::MENU && game.levelController; }));
    g.seconds(1);
    ASSERT_EQ(game.CurrLevel(), nextDay);
    ASSERT_TRUE(startOrder(game)) << "the first order of the day played next";
    g.seconds(0.5);
    for (size_t w = packedAt; w < writes.size(); ++w) moments.push_back(writes[w]);
  }
  ASSERT_GE(moments.size(), 3u);

  for (size_t m = 0; m < moments.size(); ++m) {
    SCOPED_TRACE("stored moment " + std::to_string(m) + " of " + std::to_string(moments.size()));
    const int32_t paid = m >= firstWithVideo ? reward * multiplier : reward;
    std::optional<std::string> stored = moments[m];
    // Started again twice: the first start settles what the moment left, the second finds nothing more.
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      std::vector<std::string> restartWrites;
      Game g(stored, restartWrites);
      ASSERT_TRUE(g.booted);
      GameManager& game = g.game();
      EXPECT_EQ(game.Money(), kStartMoney + paid);
      EXPECT_EQ(game.PendingReward(), 0);
      EXPECT_EQ(game.TutorCount(), 1) << "the packed order is counted once";
      EXPECT_EQ(game.CurrLevel(), nextDay) << "where the day's result leads";
      EXPECT_EQ(game.LastOrder(), 0);
      EXPECT_EQ(game.TotalEarning(), 0);
      EXPECT_EQ(game.ItemMatch(), 0);
      EXPECT_FALSE(game.DayPassed());
      stored = g.storage->bytes();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Leaving, DayEndKillTest,
                         ::testing::Values(Case{"Continue", Leave::Continue}, Case{"Video", Leave::Video},
                                           Case{"HomeBeforeTheWinScreen", Leave::HomeBeforeTheWinScreen},
                                           Case{"NothingCompleteThenRetry", Leave::Continue, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
