// The loading screen: its dot cycle, its bar one increment ahead of the progress, its closing;
// the boot's advances in order; and a boot stopped by an unreadable stage file, which leaves
// the loading screen up with the reason and never shows the menu.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "engine/animation/animation_player.h"
#include "engine/assets.h"
#include "engine/time.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_loading.h"

namespace {

using engine::SceneObject;

class LoadingTest : public ScreenTest {
 protected:
  // The main scene without its boot, and a loading screen of its own under the canvas.
  UILoading& FreshScreen() {
    buildMainScene(engine_);
    ui().bootOnBegin = false;
    auto made = engine_.service<engine::Assets>().load<engine::Template>(Const::UI_PATH + "Loading");
    SceneObject& screen = scene().createInstance(*made->root, ui().canvas.get());
    frame();
    return *screen.get<UILoading>();
  }
  static std::string Text(const UILoading& screen) { return screen.loading ? screen.loading->text : "(none)"; }
  static float Bar(const UILoading& screen) { return screen.loadingBar ? screen.loadingBar->value() : -1.f; }
};

TEST_F(LoadingTest, DotsCycleEveryThreeQuarterSecondsOfGameTimeUntilHidden) {
  UILoading& screen = FreshScreen();
  const char* const cycle[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
  for (const char* text : cycle) {
    Seconds(0.1);
    EXPECT_EQ(Text(screen), text);
    Seconds(0.65);
  }
  // Game time stands still: so do the dots.
  engine_.time().timeScale = 0;
  Seconds(2);
  EXPECT_EQ(Text(screen), "Loading..");
  engine_.time().timeScale = 1;

  // A hidden screen stops its cycle for good.
  screen.object().setActive(false);
  Seconds(1);
  screen.object().setActive(true);
  Seconds(2);
  EXPECT_EQ(Text(screen), "Loading..");
}

TEST_F(LoadingTest, BarRunsOneIncrementAheadOfTheProgress) {
  UILoading& screen = FreshScreen();
  screen.AddLoadingBar(0.1f);
  EXPECT_FLOAT_EQ(screen.CurrValue(), 0.1f);
  Seconds(0.15);
  EXPECT_GT(Bar(screen), 0.05f);
  EXPECT_LT(Bar(screen), 0.2f);
  Seconds(0.16);
  EXPECT_NEAR(Bar(screen), 0.2f, 1e-5f);

  // Three advances in one go: the bar heads for the last aim.
  for (int i = 0; i < 3; ++i) screen.AddLoadingBar(0.1f);
  Seconds(0.35);
  EXPECT_NEAR(screen.CurrValue(), 0.4f, 1e-5f);
  EXPECT_NEAR(Bar(screen), 0.5f, 1e-5f);

  // The last advance aims past the end: the bar shows full.
  screen.AddLoadingBar(0.6f);
  Seconds(0.35);
  EXPECT_FLOAT_EQ(Bar(screen), 1.f);

  // Only the boot moves it: a finger on its middle does not.
  ASSERT_TRUE(Tap(&screen.loadingBar->object()));
  EXPECT_FLOAT_EQ(Bar(screen), 1.f);
}

TEST_F(LoadingTest, ClosingFadesTheScreenThenHidesIt) {
  UILoading& screen = FreshScreen();
  const auto* player = screen.object().get<engine::AnimationPlayer>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->state("Close"), nullptr);
  EXPECT_NEAR(player->state("Close")->length, 0.6f, 0.1f);
  const SceneObject* brand = screen.object().findChild("Brand");
  ASSERT_NE(brand, nullptr);

  screen.FadeAnimation();
  Seconds(0.3);
  EXPECT_EQ(player->currentState(), "Close");
  EXPECT_GT(brand->transform().localScale().x, 1.05f);
  for (const engine::ui::Visual* visual : screen.object().findAllInChildren<engine::ui::Visual>())
    EXPECT_LT(visual->alpha(), 0.9f) << visual->describe();
  EXPECT_TRUE(screen.object().activeFlag());
  Seconds(0.4);  // 0.67 s in
  EXPECT_FALSE(screen.object().activeFlag());
}

TEST_F(LoadingTest, BootAdvancesTheBarInItsOrderToFull) {
  // The scene hands the boot its loading screen; the boot shows it and goes on from there.
  buildMainScene(engine_);
  ui().bootOnBegin = false;
  auto made = engine_.service<engine::Assets>().load<engine::Template>(Const::UI_PATH + "Loading");
  SceneObject& given = scene().createInstance(*made->root, ui().canvas.get());
  given.setActive(false);
  UILoading& screen = *given.get<UILoading>();
  std::vector<float> advances;
  screen.onAdvance.add([&advances](float v) { advances.push_back(v); });
  ui().loadingScreen = given;

  ASSERT_TRUE(bootStore(engine_));
  EXPECT_EQ(advances, (std::vector<float>{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.3f, 0.1f}));
  EXPECT_NEAR(screen.CurrValue(), 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(Bar(screen), 1.f);
  EXPECT_FALSE(given.activeFlag());  // closed when the menu came
  EXPECT_TRUE(ui().mainMenu->activeFlag());
  EXPECT_EQ(ui().loadingScreen.get(), &given);
}

// The content on disk, but a stage file that is not JSON.
class StoppedBootTest : public ScreenTest {
 protected:
  StoppedBootTest() {
    engine_.service<engine::Assets>().setFileReader([](const std::filesystem::path& file) -> std::optional<std::string> {
      if (file.filename() == "Stage.json") return std::string("{\n  \"orderData\": [\n    {\"level\": \"Day 1\",}\n  ]\n}");
      std::ifstream in(file, std::ios::binary);
      if (!in) return std::nullopt;
      return std::string(std::istreambuf_iterator<char>(in), {});
    });
  }
};

TEST_F(StoppedBootTest, LoadingScreenStaysUpWithTheReasonAndNoMenuComes) {
  EXPECT_FALSE(Boot());
  ASSERT_TRUE(ui().BootFailed());
  ASSERT_TRUE(ui().loadingScreen);
  const UILoading& screen = *ui().loadingScreen->get<UILoading>();
  ASSERT_TRUE(screen.loading);
  const std::string stopped = screen.loading->text;
  Seconds(4);  // longer than a dot cycle and than the boot's closing would take
  EXPECT_EQ(screen.loading->text, stopped);

  EXPECT_TRUE(ui().loadingScreen->activeInScene());
  EXPECT_TRUE(screen.ShowsError());
  ASSERT_TRUE(screen.errorPanel && screen.error);
  EXPECT_TRUE(screen.errorPanel->activeInScene());
  EXPECT_EQ(screen.error->text.find("The stage asset \"Stage\" cannot be read: invalid JSON at line 3, column 23"), 0u)
      << screen.error->text;
  EXPECT_FALSE(screen.loading->object().activeInScene());
  EXPECT_FALSE(screen.loadingBar->object().activeInScene());
  EXPECT_FALSE(ui().BootDone());
  EXPECT_FALSE(ui().mainMenu->activeFlag());
  EXPECT_EQ(screen.object().get<engine::AnimationPlayer>()->currentState(), "");
}

}  // namespace
