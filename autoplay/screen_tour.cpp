/*
 * Walks the running game through a fixed list of screens, stopping at each one long enough for a
 * caller to draw or time it. The list is a table of small functions over the UI manager: how to
 * open a screen, how to tell that it is up, how to close it. next() closes the current stop, moves
 * the index on, opens the new stop and steps the engine until its test passes or patience runs
 * out. On stops marked as playing, those waiting frames also drive the self-playing player, which
 * carries the game there by itself.
 */
#include "autoplay/screen_tour.h"

#include <functional>
#include <vector>

#include "autoplay/order_player.h"
#include "autoplay/scene_reading.h"
#include "gameplay/game_manager.h"
#include "engine/app/driver.h"
#include "engine/app/script_source.h"
#include "engine/engine.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/visual.h"
#include "ui/ui_manager.h"

namespace {

using engine::SceneObject;

// One row of the tour. A null before or after is skipped, and settle is in seconds of game time:
// 0.6 is about 36 frames of 1/60 s, 0 runs none.
struct Stop {
  const char* name;
  std::function<engine::Ref<SceneObject>(UIManager&)> screen;
  std::function<bool(UIManager&)> reached;
  std::function<void(UIManager&)> before = nullptr;
  double settle = 0.6;
  std::function<void(UIManager&)> after = nullptr;
  bool playing = false;  // the player plays on until the screen comes up
};

bool Shows(const engine::Ref<SceneObject>& screen) { return screen && screen->activeInScene(); }

// Built once on the first call and kept for the whole program, so the references and name pointers
// handed out stay valid.
const std::vector<Stop>& Stops() {
  static const std::vector<Stop> stops = [] {
    // The state alone is not enough: the screen counts as reached only once the input blocker is
    // hidden too.
    auto state = [](UISTATE s) { return [s](UIManager& ui) { return ui.currState == s && !Shows(ui.raycast); }; };
    auto to = [](UISTATE s) { return [s](UIManager& ui) { ui.UIState(s, 0); }; };
    auto menu = [](UIManager& ui) { ui.UIState(UISTATE::MENU, 0); };
    return std::vector<Stop>{
        // Half way through the boot, before the loading screen closes.
        {"loading", [](UIManager& ui) { return ui.loadingScreen; },
         [](UIManager& ui) { return Shows(ui.loadingScreen) && engine::clocks().realTime >= 0.6; }, nullptr, 0.0},
        {"menu", [](UIManager& ui) { return ui.mainMenu; }, [](UIManager& ui) { return ui.BootDone(); }, nullptr, 1.0},
        {"raycast", [](UIManager& ui) { return ui.mainMenu; }, [](UIManager& ui) { return Shows(ui.raycast); },
         [](UIManager& ui) { ui.RaycastTarget(true); }, 0.0, [](UIManager& ui) { ui.RaycastTarget(false); }},
        {"settings", [](UIManager& ui) { return ui.settings; }, state(UISTATE::SETTINGS), to(UISTATE::SETTINGS), 0.6, menu},
        {"leave", [](UIManager& ui) { return ui.leave; }, state(UISTATE::LEAVE), to(UISTATE::LEAVE), 0.6, menu},
        {"shop", [](UIManager& ui) { return ui.shop; }, state(UISTATE::SHOP), to(UISTATE::SHOP), 0.8, menu},
        {"order", [](UIManager& ui) { return ui.order; }, state(UISTATE::ORDER), nullptr, 0.6, nullptr, true},
        {"transition", [](UIManager& ui) { return ui.transition; }, [](UIManager& ui) { return Shows(ui.transition); },
         nullptr, 0.25, nullptr, true},
        {"gameplay", [](UIManager& ui) { return ui.gameplay; },
         [](UIManager& ui) { return ui.currState == UISTATE::INGAME && Shows(ui.gameplay) && !Shows(ui.transition); },
         nullptr, 0.3},
        {"tutorial", [](UIManager& ui) { return ui.tutorial; }, [](UIManager& ui) { return Shows(ui.tutorial); },
         [](UIManager& ui) { ui.SetActiveTutorial(true); }, 0.3,
         [](UIManager& ui) { if (ui.tutorial) ui.tutorial->setActive(false); }},
        {"pause", [](UIManager& ui) { return ui.pause; }, [](UIManager& ui) { return Shows(ui.pause); },
         [](UIManager& ui) { ui.OpenPause(); }, 0.5,
         [](UIManager& ui) {
           if (ui.pause) ui.pause->setActive(false);
           // Later stops wait in frames of game time, so the clock must run at normal speed again
           // whatever the dialog left it at.
           engine::clocks().timeScale = 1;
         }},
        // At the box, every product picked: the products in the cart, Done offered.
        {"box", [](UIManager& ui) { return ui.gameplay; },
         [](UIManager& ui) {
           // The "gameplay" stop has the same screen object and state, so the camera is what tells
           // this stop apart. Without a game manager it counts as not reached.
           const GameManager* game = GameManager::Instance().get();
           return game && ui.currState == UISTATE::INGAME && Shows(ui.gameplay) && cameraOn(*game, 0);
         },
         nullptr, 0.3, nullptr, true},
        {"win", [](UIManager& ui) { return ui.win; }, state(UISTATE::WIN), nullptr, 1.5, nullptr, true},
        {"result", [](UIManager& ui) { return ui.result; }, state(UISTATE::RESULT), nullptr, 1.0, nullptr, true},
    };
  }();
  return stops;
}

}  // namespace

// The player is shared: the driver's script generator holds its own reference and pulls each next
// command from it, while the tour reads its failure text.
ScreenTour::ScreenTour(engine::Engine& engine) : engine_(engine), player_(std::make_shared<OrderPlayer>(4)) {
  driver_ = std::make_unique<engine::Driver>(
      engine, std::make_unique<engine::ScriptGenerator>([player = player_] { return player->next(); }),
      [](const nlohmann::ordered_json&) {});
}

// Defined here because the header only forward-declares Driver, and the unique_ptr needs the
// complete type to destroy it.
ScreenTour::~ScreenTour() = default;

// True already while the last stop is being shown: with 14 stops, at_ = 13 gives 14 >= 14. Before
// the first next(), at_ is -1 and this is false.
bool ScreenTour::done() const { return at_ + 1 >= int(Stops().size()); }

const char* ScreenTour::name() const { return at_ >= 0 && at_ < int(Stops().size()) ? Stops()[size_t(at_)].name : ""; }

engine::Ref<engine::SceneObject> ScreenTour::screen() const {
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!ui || at_ < 0 || at_ >= int(Stops().size())) return {};
  return Stops()[size_t(at_)].screen(*ui);
}

void ScreenTour::frame() {
  // The range check lets frame() be called before the first next(). The driver's two calls must
  // enclose the engine step.
  const bool playing = at_ >= 0 && at_ < int(Stops().size()) && Stops()[size_t(at_)].playing;
  if (playing) driver_->beforeFrame(false);
  engine_.step(kFrame);
  if (playing) driver_->afterFrame(kFrame);
}

void ScreenTour::leave() {
  // Makes a second call harmless. left_ starts true and only next() clears it, after at_ has
  // become valid, so the unchecked index below never sees -1.
  if (left_) return;
  left_ = true;
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (ui && Stops()[size_t(at_)].after) Stops()[size_t(at_)].after(*ui);
}

bool ScreenTour::next() {
  // Must come before at_ moves, since it closes the stop at_ points to. Coming before the done()
  // test, it also closes the last stop on the call that returns false.
  leave();
  failure_.clear();
  if (done()) return false;
  const Stop& stop = Stops()[size_t(++at_)];
  left_ = false;
  engine::Ref<UIManager> ui = UIManager::Instance();
  // Returns false with stops remaining, so failure() is what tells this from a finished tour.
  if (!ui) {
    failure_ = "the game has no screen manager";
    return false;
  }
  if (stop.before) stop.before(*ui);
  // A screen that is already up costs no frame here. Otherwise the limit of 120 s is about 7200
  // frames.
  for (double waited = 0; !stop.reached(*ui) && waited < kPatience; waited += kFrame) frame();
  if (!stop.reached(*ui)) {
    failure_ = std::string("\"") + stop.name + "\" never came up" +
               (player_->failure().empty() ? "" : " (" + player_->failure() + ")");
    // Marks the stop as left, so its after is not run. The result is still true, so the caller's
    // loop goes on to the next stop.
    left_ = true;
    return true;
  }
  // The player looks without pressing while the screen settles.
  for (double t = 0; t < stop.settle; t += kFrame) engine_.step(kFrame);
  return true;
}

const engine::ui::Text* ScreenTour::titleOf(const engine::SceneObject& screen) {
  const engine::ui::Text* best = nullptr;
  float top = -1e9f;
  for (const engine::ui::Text* text : screen.findAllInChildren<engine::ui::Text>()) {
    // Hidden texts and those holding nothing but spaces and line breaks cannot be the title.
    if (!text->object().activeInScene() || text->plainText().find_first_not_of(" \n") == std::string::npos) continue;
    const auto rect = engine::uiScreenRect(text->object());
    // Compares top edges, with y growing upwards: a text at y 800 and 60 high (860) beats one at y
    // 820 and 30 high (850). On a tie the first one found stays.
    if (rect && rect->position.y + rect->size.y > top) top = rect->position.y + rect->size.y, best = text;
  }
  return best;
}
