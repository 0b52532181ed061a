#pragma once
// The root of a UI tree. A root canvas (one with no enabled canvas above it) covers the
// screen: it sizes its rectangle to the screen in canvas units and places its transform so
// that world coordinates below it are screen pixels (origin bottom-left, y up). Layouts are
// written for a reference resolution and scaled to the screen by a scale factor.
#include "engine/component.h"
#include "engine/math.h"

namespace engine::ui {

class Rect;

enum class ScaleMode : uint8_t {
  FixedScale,    // `fixedScale` pixels per canvas unit
  FitDesign,  // from the reference resolution, see `widthHeightWeight`
  // The whole reference resolution shows: the side that fits tighter sets the scale, the
  // other side gains units (taller phones gain height, tablets gain width).
  WholeDesign,
};

class Canvas final : public Cloneable<Canvas> {
 public:
  ScaleMode scaleMode = ScaleMode::FitDesign;
  Vec2 designSize{720.f, 1280.f};
  // 0 matches the screen's width to the reference width, 1 the height; values between
  // blend the two on a logarithmic scale.
  float widthHeightWeight = 0.f;
  float fixedScale = 1.f;

  float pixelsPerUnit() const;  // pixels per canvas unit for the current screen
  Vec2 size() const;          // the screen in canvas units
  bool isRoot() const;
  // Made on first use when the object has none.
  Rect& rect();
  // Follows the screen size; nothing changes while it stays the same. The UI system calls
  // it at the start of every frame.
  void refresh();

  void onActivate() override;
  void onDeactivate() override;

 private:
  Vec2 screenSize() const;
};

}  // namespace engine::ui
