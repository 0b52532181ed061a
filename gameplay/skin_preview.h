#pragma once
// The turning 3D preview of the cart skins in the shop: one model per skin, one shown.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class SkinPreview final : public engine::Cloneable<SkinPreview> {
 public:
  static constexpr float ROTATION_SPEED = 50.f;  // degrees per second about its up direction

  std::vector<engine::Ref<engine::SceneObject>> skinObj;  // index = skin id

  void SetSkin(int skinIndex);
  int ActiveSkinIndex() const { return activeSkinIndex; }

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  [[maybe_unused]] int prevSkinIndex = -1;  // nothing reads it yet
  int activeSkinIndex = 0;
};
