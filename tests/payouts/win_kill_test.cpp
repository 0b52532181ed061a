// A game killed while it shows or pays a won order, and started again on the same data folder:
// from the packed box on the order is the player's, and its reward is there exactly once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs/file_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "engine/prefs/user_data_dir.h"
#include "services/local_advertising.h"
#include "services/outside_services.h"
#include "templates/store/main_scene.h"
#include "testkit/order_end.h"
#include "testkit/store_session.h"
#include "testkit/temp_folder.h"
#include "ui/ui_win.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int32_t kStartMoney = 100;  // a first start's

enum class Press { None, Continue, Video };

struct KillCase {
  const char* name;
  double pressAt;      // seconds after the win screen shows
  Press press;
  double killAfter;    // seconds after the press (or after pressAt without one)
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }


// The game on `data`, as a phone runs it: the main scene booted on a 1080 x 1920 screen.
struct Game {
  explicit Game(const fs::path& data) {
    engine::EngineOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    engine = std::make_unique<engine::Engine>(options);
    engine->install(std::make_unique<engine::PreferenceService>(
        std::make_unique<engine::FilePreferenceStorage>(data / engine::kPreferencesFileName)));
    buildMainScene(*engine);
    booted = bootStore(*engine);
  }
  void seconds(double s) {
    for (double t = 0; t < s - 1e-9; t += kFrame) engine->step(kFrame);
  }
  GameManager& game() { return *GameManager::Instance(); }
  UIWin* win() { return UIManager::Instance()->win ? UIManager::Instance()->win->get<UIWin>() : nullptr; }

  std::unique_ptr<engine::Engine> engine;
  bool booted = false;
};

// In the child: plays the first order complete, shows the win screen, presses as the case says,
// tells the parent the reward and the offer's multiplier, and waits to be killed.
[[noreturn]] void playUntilKilled(const fs::path& data, const KillCase& c, int tell) {
  alarm(30);  // never outlive a parent that failed to kill us
  Game g(data);
  if (!g.booted) _exit(3);
  GameManager& game = g.game();
  // A second order today, so that the day goes on: the counters stay for the restart to read.
  if (!setOrderLines(game, game.CurrentOrder().empty() ? std::nullopt : std::optional(std::vector<ItemData>(
                                                             game.CurrentOrder().begin(), game.CurrentOrder().end())),
                     1))
    _exit(7);
  const auto lines = game.CurrentOrder();
  for (size_t i = 0; i < lines.size(); ++i) pickProducts(g.engine->scene(), game, int(i) + 1, lines[i].itemID, lines[i].quantity);
  finishOrder(game);
  for (int f = 0; f < 300 && UIManager::Instance()->currState != UISTATE::WIN; ++f) g.engine->step(kFrame);
  UIWin* win = g.win();
  if (!win || UIManager::Instance()->currState != UISTATE::WIN) _exit(4);
  // The grade is made as the screen shows; the way back to the menu clears it later.
  const std::string told = std::to_string(game.TempMoney()) + " " + std::to_string(win->Multiplier()) + "\n";
  g.seconds(c.pressAt);
  if (c.press == Press::Continue) win->Continue();
  if (c.press == Press::Video) {
    auto& ads = static_cast<LocalAdvertising&>(advertisingService());
    ads.setAvailable(true);
    g.engine->step(kFrame);
    win->WatchAds();
    g.engine->step(kFrame);
    if (!ads.endShow(AdShowCompletion::COMPLETED)) _exit(5);
  }
  g.seconds(c.killAfter);
  if (::write(tell, told.data(), told.size()) != ssize_t(told.size())) _exit(6);
  for (;;) pause();
}

class WinKillTest : public ::testing::TestWithParam<KillCase> {
 protected:
  WinKillTest() { engine::Log::setEcho(false); }
  ~WinKillTest() override { engine::Log::setEcho(true); }

  engine::test::TempFolder folder;
};

TEST_P(WinKillTest, ARestartPaysTheWonOrderExactlyOnce) {
  const KillCase& c = GetParam();
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    playUntilKilled(folder.path(), c, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  char told[64] = {};
  const ssize_t got = ::read(pipeFds[0], told, sizeof told - 1);
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_GT(got, 0) << "the child ended before the moment: status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  int reward = 0, multiplier = 0;
  ASSERT_EQ(std::sscanf(told, "%d %d", &reward, &multiplier), 2) << told;

  const int32_t paid = c.press == Press::Video ? reward * multiplier : reward;
  // Started again twice: the first start pays what is owed, the second finds nothing more.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Game g(folder.path());
    ASSERT_TRUE(g.booted);
    GameManager& game = g.game();
    EXPECT_EQ(game.Money(), kStartMoney + paid);
    EXPECT_EQ(game.PendingReward(), 0);
    EXPECT_EQ(game.TutorCount(), 1);
    // Day 1 has one order: once it is counted the day is over, and a start that finds its
    // result unshown settles it (every line was complete, so on to day 2).
    EXPECT_EQ(game.LastOrder(), 0);
    EXPECT_EQ(game.CurrLevel(), 2);
    EXPECT_EQ(game.TotalEarning(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WinKillTest,
    ::testing::Values(KillCase{"OnTheScreenBeforeTheCount", 0.5, Press::None, 0},
                      KillCase{"OnTheScreenAfterTheCount", 2, Press::None, 0},
                      KillCase{"InTheFlightOfContinue", 2, Press::Continue, 0.75},
                      KillCase{"InTheFlightOfAnEarlyContinue", 0.2, Press::Continue, 0.5},
                      KillCase{"InTheFlightOfTheVideo", 2, Press::Video, 0.65},
                      KillCase{"InTheFlightOfAnEarlyVideo", 0.1, Press::Video, 0.7},
                      KillCase{"AfterTheFlight", 2, Press::Continue, 1.5}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
