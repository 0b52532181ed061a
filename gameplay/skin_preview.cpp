#include "gameplay/skin_preview.h"

#include "core/debug_log.h"
#include "engine/app/frame_pacing.h"
#include "engine/engine.h"

void SkinPreview::SetSkin(int skinIndex) {
  if (skinIndex < 0 || size_t(skinIndex) >= skinObj.size() || !skinObj[size_t(skinIndex)]) {
    DebugLog::LogError("SkinPreview: skin " + std::to_string(skinIndex) + " has no model in skinObj (" +
                       std::to_string(skinObj.size()) + " entries); the preview stays as it is");
    return;
  }
  // Hiding them all first needs no record of the earlier model.
  for (const auto& model : skinObj)
    if (model) model->setActive(false);
  activeSkinIndex = skinIndex;
  skinObj[size_t(skinIndex)]->setActive(true);
}

void SkinPreview::onFrame() {
  engine::Transform& t = transform();
  const engine::Vec3 turn = t.up() * ROTATION_SPEED * float(engine::clocks().frameDelta);
  t.setLocalRotation(t.localRotation() * engine::quatFromEuler(turn));  // in its own space
  // Endless and slow: the frame loop may draw it at a gentler rate than a player's actions.
  engine::Engine::current().service<engine::FramePacing>().ambientMotion();
}

void SkinPreview::visitRefs(engine::RefVisitor& visit) { visit(skinObj); }
