#pragma once
// A walk through every screen of the game and the pause dialog, in the order a player meets
// them: the loading screen, the menu (and the input blocker over it), the settings, quit and
// shop screens opened over the menu, then a day played by the self-playing player (see
// order_player.h) with stops on the order board, the transition, the gameplay screen (with the
// tutorial overlay and the pause dialog opened over it, then at the box), the win screen and
// the day's result.
// For pictures and benchmarks of each screen.
//
//   ScreenTour tour(engine);
//   while (tour.next())
//     if (tour.failure().empty()) draw(tour.name());
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/scene_object.h"

namespace engine {
class Engine;
class Driver;
}  // namespace engine
namespace engine::ui {
class Text;
}
class OrderPlayer;
class UIManager;

class ScreenTour {
 public:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr double kPatience = 120;  // seconds of game any screen may take to come up

  // The main scene must be built in `engine`.
  explicit ScreenTour(engine::Engine& engine);
  ~ScreenTour();
  ScreenTour(const ScreenTour&) = delete;
  ScreenTour& operator=(const ScreenTour&) = delete;

  // Runs frames until the next stop's screen shows and has settled; false when no stop is left.
  // A stop that never comes sets failure() (cleared by the next call).
  bool next();
  // Ends the stop (closes what it opened); next() does it too when not called.
  void leave();
  // One frame, the player playing on where the stop lets it.
  void frame();

  const char* name() const;  // the stop's name, e.g. "win"
  // The stop's screen object (whose title counts), or empty.
  engine::Ref<engine::SceneObject> screen() const;
  const std::string& failure() const { return failure_; }
  bool done() const;

  // The screen's title: its highest shown text that has words in it, or nullptr.
  static const engine::ui::Text* titleOf(const engine::SceneObject& screen);

 private:
  engine::Engine& engine_;
  std::shared_ptr<OrderPlayer> player_;
  std::unique_ptr<engine::Driver> driver_;
  int at_ = -1;
  bool left_ = true;
  std::string failure_;
};
