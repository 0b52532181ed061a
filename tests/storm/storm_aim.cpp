/*
 * Turns a kind of target into a random screen point on the running game. operator() gathers the
 * targets anew when the frame number has changed, picks among them, and falls back to anywhere()
 * when the kind has none. It holds pixel positions and rectangles rather than objects, so nothing
 * dangles if an object goes away within the frame.
 */
#include "tests/storm/storm_aim.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"

namespace {

template <class T>
const T& AnyOf(const std::vector<T>& all, engine::Random& random) {
  // The list must not be empty; callers test that first.
  return all[size_t(random.range(0, int(all.size())))];
}

}  // namespace

engine::Vec2 StormAim::anywhere(engine::Random& random) const {
  const auto& screen = engine_.service<engine::Screen>();
  // In about 3 of 100 calls the area grows by 40 pixels on each side, so on a 1080 wide screen x
  // runs from -40 to 1120.
  const float margin = random.value() < 0.03 ? 40.f : 0.f;
  return {random.range(-margin, float(screen.width) + margin), random.range(-margin, float(screen.height) + margin)};
}

void StormAim::lookAround() {
  lookedAt_ = engine_.time().frameNumber;
  // Cleared before the early return below, so without a game or camera no product or box of an
  // earlier frame remains.
  widgets_.clear();
  products_.clear();
  box_.reset();
  for (const engine::UiWidgetInfo& w : engine::uiWidgets())
    if (w.interactable) widgets_.push_back(w.rect);

  const GameManager* game = GameManager::Instance().get();
  if (!game || !game->cam) return;
  const auto& screen = engine_.service<engine::Screen>();
  // Where the main camera shows a world point, if it is in front of it and on the screen.
  auto shown = [&](engine::Vec3 world) -> std::optional<engine::Vec2> {
    const engine::Vec3 at = game->cam->worldToScreen(world);
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > float(screen.width) || at.y > float(screen.height)) return std::nullopt;
    return engine::Vec2(at);
  };
  engine_.scene().forEachLive<Item>([&](Item& item) {
    if (auto at = shown(item.transform().position())) products_.push_back(*at);
    return true;
  });
  // box_ stays empty too when the point is behind the camera or off the screen.
  if (game->levelController && game->levelController->closeBox)
    box_ = shown(game->levelController->closeBox->transform().position());
}

engine::Vec2 StormAim::operator()(StormTarget target, engine::Random& random) {
  if (lookedAt_ != engine_.time().frameNumber) lookAround();
  switch (target) {
    case StormTarget::Widget:
      if (!widgets_.empty()) {
        const engine::ScreenRect& r = AnyOf(widgets_, random);
        return r.position + engine::Vec2(random.range(0.f, r.size.x), random.range(0.f, r.size.y));
      }
      break;
    case StormTarget::Product:
      if (!products_.empty()) return AnyOf(products_, random) + engine::Vec2(random.range(-12.f, 12.f), random.range(-12.f, 12.f));
      break;
    case StormTarget::Box:
      // The scatter is lopsided in y, from 40 below the point's value to 120 above it.
      if (box_) return *box_ + engine::Vec2(random.range(-80.f, 80.f), random.range(-40.f, 120.f));
      break;
    case StormTarget::Anywhere: break;
  }
  return anywhere(random);
}
