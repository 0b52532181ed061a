#pragma once
// The root of a UI tree. A root canvas (one with no enabled canvas above it) covers the
// screen: it sizes its rectangle to the screen in canvas units and places its transform so
// that world coordinates below it are screen pixels (origin bottom-left, y up). Layouts are
// written for a reference resolution and scaled to the screen by a scale factor.
#include "engine/component.h"
#include "engine/math.h"

namespace engine::ui {

class RectTransform;

enum class CanvasScale : uint8_t {
  ConstantPixelSize,    // `constantScale` pixels per canvas unit
  ScaleWithScreenSize,  // from the reference resolution, see `matchWidthOrHeight`
};

class Canvas final : public Cloneable<Canvas> {
 public:
  CanvasScale scaleMode = CanvasScale::ScaleWithScreenSize;
  Vec2 referenceResolution{720.f, 1280.f};
  // 0 matches the screen's width to the reference width, 1 the height; values between
  // blend the two on a logarithmic scale.
  float matchWidthOrHeight = 0.f;
  float constantScale = 1.f;

  float scaleFactor() const;  // pixels per canvas unit for the current screen
  Vec2 size() const;          // the screen in canvas units
  bool isRoot() const;
  // Made on first use when the object has none.
  RectTransform& rectTransform();
  // Follows the screen size; nothing changes while it stays the same. The UI system calls
  // it at the start of every frame.
  void refresh();

  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 screenSize() const;
};

}  // namespace engine::ui
