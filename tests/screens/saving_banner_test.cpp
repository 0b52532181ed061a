// The banner over the booted game that says progress cannot be saved: shown from the first
// save that fails, with the reason, on whatever screen is up; gone once a save works again;
// and on every screen inside the screen and over no control.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/saving_status.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input.h"
#include "tests/screens/screen_fixture.h"
#include "ui/saving_banner.h"
#include "ui/ui_order.h"

namespace {

class SavingBannerTest : public ScreenTest {
 protected:
  // Boots on a store whose writes the test can make fail.
  bool BootOnDisk() {
    UseMemoryStore();
    disk_ = Storage();
    return Boot();
  }

  SavingBanner* Banner() {
    return ui().savingBanner ? ui().savingBanner->findInChildren<SavingBanner>(true) : nullptr;
  }
  bool Shown() {
    SavingBanner* banner = Banner();
    return banner && banner->panel && banner->panel->activeInScene();
  }
  std::string Reason() {
    SavingBanner* banner = Banner();
    return banner && banner->reason ? banner->reason->text : "<none>";
  }

  engine::MemoryPreferenceStorage* disk_ = nullptr;  // owned by the engine's preference service
};

// A full disk is told on screen; the next save point tries again, and once one works the banner
// goes. What else keeps the progress (a browser's storage) is told the same way.
TEST_F(SavingBannerTest, ShowsWhileSavesFailAndGoesOnceOneWorks) {
  ASSERT_TRUE(BootOnDisk());
  struct Step {
    const char* name;
    std::function<void()> act;
    std::optional<std::string> shows;  // nullopt: hidden
  };
  int32_t money = game().Money();
  const auto save = [&] { game().Money(++money); };  // a saved property: a save point
  const std::string full = engine::MemoryPreferenceStorage::kFullDisk;
  const Step steps[] = {
      {"booted, saving works", [] {}, std::nullopt},
      {"the disk fills; the next save fails", [&] { disk_->failWrites(true); save(); }, full},
      {"room again, but no save yet", [&] { disk_->failWrites(false); }, full},
      {"the next save point", save, std::nullopt},
      {"the browser refuses its copy",
       [] { engine::savingStatus().report("browser storage", "The browser's storage is full"); },
       "The browser's storage is full"},
      {"and takes the next one", [] { engine::savingStatus().report("browser storage", std::nullopt); }, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    Seconds(0.1);
    EXPECT_EQ(Shown(), step.shows.has_value());
    if (step.shows) {
      EXPECT_EQ(Reason(), *step.shows);
    }
  }
  EXPECT_EQ(StoredRecord().money, money) << "the retried save reached storage";
}

// A screen state, reached from the one before it in the table, as a player would.
struct ScreenState {
  const char* name;
  std::function<void(UIManager&)> show;
};

void StartOrder(UIManager& ui) {
  if (UIOrder* order = PreLoader::Get<UIOrder>(ui.order.get()).get()) order->Next();
}

const ScreenState kStates[] = {
    {"main menu", [](UIManager&) {}},
    {"settings", [](UIManager& ui) { ui.UIState(UISTATE::SETTINGS, 0); }},
    {"leave", [](UIManager& ui) { ui.UIState(UISTATE::LEAVE, 0); }},
    {"shop", [](UIManager& ui) { ui.UIState(UISTATE::SHOP, 0); }},
    {"order board", [](UIManager& ui) { ui.UIState(UISTATE::ORDER, 0); }},
    {"gameplay", StartOrder},
    {"pause", [](UIManager& ui) { ui.OpenPause(); }},
    {"win", [](UIManager& ui) {
       ui.pause->setActive(false);
       ui.UIState(UISTATE::WIN, 0);
     }},
    {"result", [](UIManager& ui) { ui.UIState(UISTATE::RESULT, 0); }},
};

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
         a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// Every control shown on the canvas, but the banner's own.
std::vector<const engine::SceneObject*> Controls(const engine::SceneObject& canvas, const engine::SceneObject& banner) {
  std::vector<const engine::SceneObject*> found;
  canvas.visit(false, [&](const engine::SceneObject& o) {
    if (&o == &banner) return true;
    if (o.get<engine::ui::Button>() || o.get<engine::ui::Toggle>() || o.get<engine::ui::Slider>()) found.push_back(&o);
    return true;
  });
  return found;
}

class SavingBannerPlaceTest : public SavingBannerTest, public ::testing::WithParamInterface<glm::ivec2> {};

// Shown over each screen in turn, on a phone, a tall notched phone and a tablet: inside the
// screen, clear of its edges (and so of a notch's corners), over none of its controls, and
// taking no press.
TEST_P(SavingBannerPlaceTest, LiesInsideTheScreenAndOverNoControl) {
  constexpr float kEdge = 24.f;
  auto& screen = engine_.service<engine::Screen>();
  screen.width = GetParam().x;
  screen.height = GetParam().y;
  ASSERT_TRUE(BootOnDisk());
  disk_->failWrites(true);
  game().Money(game().Money() + 1);
  for (const ScreenState& state : kStates) {
    SCOPED_TRACE(state.name);
    state.show(ui());
    Seconds(2);  // the switch, the transition and the dialogs' opening
    ASSERT_TRUE(Shown());
    const engine::SceneObject* top = nullptr;  // the last of the canvas's layers that shows
    for (const auto& layer : ui().canvas->children())
      if (layer->activeInScene()) top = layer.get();
    EXPECT_EQ(top, ui().savingBanner.get()) << "drawn over every screen";
    const engine::SceneObject& panel = *Banner()->panel;
    const engine::ScreenRect r = panel.get<engine::ui::Rect>()->screenRect();
    EXPECT_GE(r.position.x, kEdge);
    EXPECT_GE(r.position.y, kEdge);
    EXPECT_LE(r.position.x + r.size.x, float(screen.width) - kEdge);
    EXPECT_LE(r.position.y + r.size.y, float(screen.height) - kEdge);
    const auto controls = Controls(*ui().canvas, *ui().savingBanner);
    EXPECT_FALSE(controls.empty());
    for (const engine::SceneObject* control : controls)
      EXPECT_FALSE(Overlap(r, control->get<engine::ui::Rect>()->screenRect())) << control->path();
    // What lies under it still takes a press there.
    const engine::Ref<engine::SceneObject> pressed = engine::uiPressTargetAt(r.position + r.size * 0.5f);
    for (const engine::SceneObject* o = pressed.get(); o; o = o->parent())
      EXPECT_NE(o, ui().savingBanner.get()) << pressed->path() << " takes the press";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SavingBannerPlaceTest,
                         ::testing::Values(glm::ivec2{1080, 1920}, glm::ivec2{1080, 2400}, glm::ivec2{1536, 2048}),
                         [](const auto& size) { return std::to_string(size.param.x) + "x" + std::to_string(size.param.y); });

}  // namespace
