/*
 * Small helpers that let the screens act on widgets and shared managers without testing them
 * first. A missing object, text or audio manager makes the call do nothing, and a missing game or
 * stage manager gives empty lines or false. The order lookups join the stage data with the game's
 * current level.
 */
#include "ui/screen_helpers.h"

#include "core/auto_anchoring.h"
#include "data/stage_manager.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "gameplay/game_manager.h"

namespace screens {

void SetActive(engine::SceneObject* object, bool on) {
  if (object) object->setActive(on);
}

void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool on) {
  for (const auto& o : objects) SetActive(o, on);
}

void SetActive(engine::Component* component, bool on) {
  if (component) component->object().setActive(on);
}

void SetText(engine::ui::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void PlaySFX(SFX sfx) {
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

void Pulse(int ms) { engine::Engine::current().service<engine::Vibration>().pulse(ms); }

void PressFeedback(SFX sfx) {
  PlaySFX(sfx);
  Pulse();
}

void FitWidth(engine::ui::Rect& row, float width) {
  // The span is the part of the width that comes from the anchors. With an actual width of 300 and
  // a size of 40 it is 260, so a wanted width of 350 sets the size to 90.
  const float span = row.actualSize().x - row.size().x;
  row.setSize(engine::Vec2(width - span, row.size().y));
  AutoAnchoring::Anchoring(row);
}

std::span<const ItemData> OrderLines(int order) {
  engine::Ref<GameManager> game = GameManager::Instance();
  engine::Ref<StageManager> stages = StageManager::Instance();
  if (!game || !stages) return {};
  // The leading :: names the global function, not this one of the same name.
  return ::OrderLines(stages->data, game->Level(), order);
}

bool OrderPresent(int order) {
  engine::Ref<GameManager> game = GameManager::Instance();
  engine::Ref<StageManager> stages = StageManager::Instance();
  return game && stages && ::OrderPresent(stages->data, game->Level(), order);
}

std::span<const ItemData> CurrentLines() {
  engine::Ref<GameManager> game = GameManager::Instance();
  return game ? game->Order().lines() : std::span<const ItemData>();
}

}  // namespace screens
