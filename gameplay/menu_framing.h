#pragma once
// The menu camera's pose framed for the screen's shape. The menu's view angle keeps the store's
// width on every screen, so a screen taller than 9:16 would show a band of bare wall above the
// shelves; on such a screen the pose comes nearer to what it looks at, along its line of sight,
// until the picture is as high as a 9:16 one's and the sides crop. Wider screens keep the pose.
#include "engine/component.h"
#include "engine/math.h"

class MenuFraming final : public engine::Cloneable<MenuFraming> {
 public:
  static constexpr float kTallestKept = 9.f / 16.f;  // width / height from which the pose stays

  engine::Vec3 home{0.f};    // the pose's position on a 9:16 screen (world)
  engine::Vec3 target{0.f};  // the point it looks at (world)

  // The position for a screen of `aspect` (width / height).
  static engine::Vec3 Framed(engine::Vec3 home, engine::Vec3 target, float aspect);

  void onBegin() override;
  void onFrame() override;

 private:
  void Frame();
};
