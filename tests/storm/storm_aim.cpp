#include "tests/storm/storm_aim.h"

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"

namespace {

engine::Vec2 ScreenSize() {
  const auto& screen = engine::Engine::current().service<engine::Screen>();
  return {float(screen.width), float(screen.height)};
}

engine::Vec2 Anywhere(engine::Random& random) {
  const engine::Vec2 size = ScreenSize();
  const float margin = random.value() < 0.03 ? 40.f : 0.f;
  return {random.range(-margin, size.x + margin), random.range(-margin, size.y + margin)};
}

// Where the main camera shows a world point, if it is in front of it and on the screen.
std::optional<engine::Vec2> Shown(engine::Vec3 world) {
  const GameManager* game = GameManager::Instance().get();
  if (!game || !game->cam) return std::nullopt;
  const engine::Vec3 at = game->cam->worldToScreen(world);
  const engine::Vec2 size = ScreenSize();
  if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y) return std::nullopt;
  return engine::Vec2(at);
}

std::optional<engine::Vec2> Widget(engine::Random& random) {
  std::vector<engine::ScreenRect> pressable;
  for (const engine::UiWidgetInfo& w : engine::uiWidgets())
    if (w.interactable) pressable.push_back(w.rect);
  if (pressable.empty()) return std::nullopt;
  const engine::ScreenRect r = pressable[size_t(random.range(0, int(pressable.size())))];
  return r.position + engine::Vec2(random.range(0.f, r.size.x), random.range(0.f, r.size.y));
}

std::optional<engine::Vec2> Product(engine::Random& random) {
  std::vector<engine::Vec2> shown;
  engine::Engine::current().scene().forEachLive<Item>([&](Item& item) {
    if (auto at = Shown(item.transform().position())) shown.push_back(*at);
    return true;
  });
  if (shown.empty()) return std::nullopt;
  return shown[size_t(random.range(0, int(shown.size())))] + engine::Vec2(random.range(-12.f, 12.f), random.range(-12.f, 12.f));
}

std::optional<engine::Vec2> Box(engine::Random& random) {
  const GameManager* game = GameManager::Instance().get();
  if (!game || !game->levelController || !game->levelController->closeBox) return std::nullopt;
  const auto at = Shown(game->levelController->closeBox->transform().position());
  if (!at) return std::nullopt;
  return *at + engine::Vec2(random.range(-80.f, 80.f), random.range(-40.f, 120.f));
}

}  // namespace

engine::Vec2 StormAim(StormTarget target, engine::Random& random) {
  std::optional<engine::Vec2> at;
  switch (target) {
    case StormTarget::Widget: at = Widget(random); break;
    case StormTarget::Product: at = Product(random); break;
    case StormTarget::Box: at = Box(random); break;
    case StormTarget::Anywhere: break;
  }
  return at ? *at : Anywhere(random);
}
