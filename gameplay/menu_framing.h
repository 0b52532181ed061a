#pragma once
// The menu camera's pose framed for the screen's shape. The menu's view angle keeps the store's
// width on every screen, so a screen taller than 9:16 would show a band of bare wall above the
// shelves; on such a screen the pose comes nearer to what it looks at, along its line of sight,
// until the picture is as high as a 9:16 one's and the sides crop. Wider screens keep the pose.
// Something that stands before the menu camera and must look the same on every shape (the
// shop's cart preview) carries one too: it comes along the same line, shrunk by as much.
#include "engine/component.h"
#include "engine/math.h"

class MenuFraming final : public engine::Cloneable<MenuFraming> {
 public:
  static constexpr float kTallestKept = 9.f / 16.f;  // width / height from which the pose stays

  engine::Vec3 home{0.f};    // the pose's position on a 9:16 screen (world)
  engine::Vec3 target{0.f};  // the point it looks at (world)
  float homeScale = 1.f;     // the object's own scale on a 9:16 screen

  // How much nearer to the target, as a share of the 9:16 distance, on a screen of `aspect`
  // (width / height).
  static float Nearer(float aspect);

  void onBegin() override;
  void onFrame() override;

 private:
  void Frame();
};
