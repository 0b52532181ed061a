#include "gameplay/level_controller.h"

#include "gameplay/item.h"

void LevelController::Init() {}
void LevelController::HideItem() {}
void LevelController::ChangeCharacter(int32_t) {}
void LevelController::CloseBox() {}
void LevelController::visitRefs(engine::RefVisitor& visit) {
  visit(closeBox);
  visit(cart);
  visit(items);
}
