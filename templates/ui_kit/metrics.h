#pragma once
// The screens' sizes in design units of the 1080 × 1920 portrait canvas: type, corner radii,
// control sizes and the drop shadow. Every kit piece takes its sizes here.
#include "engine/math.h"

namespace kit {

inline constexpr engine::Vec2 kDesignSize{1080.f, 1920.f};

// Type sizes, largest first. Everything a player reads at a glance is bold.
struct TypeSizes {
  float headline = 96.f;
  float title = 72.f;
  float button = 64.f;
  float body = 48.f;
  float small = 36.f;
};
inline constexpr TypeSizes kType{};

struct Radii {
  float panel = 36.f;
  float button = 28.f;
  float slot = 20.f;
};
inline constexpr Radii kRadius{};

// At least a thumb high.
struct ButtonSizes {
  engine::Vec2 primary{520.f, 160.f};
  engine::Vec2 secondary{360.f, 144.f};
  engine::Vec2 icon{144.f, 144.f};
};
inline constexpr ButtonSizes kButton{};

// A soft shadow below cards and buttons: moved down, its edge blurred.
struct ShadowLook {
  engine::Vec2 offset{0.f, -8.f};
  float blur = 24.f;
};
inline constexpr ShadowLook kShadow{};

inline constexpr engine::Vec2 kSlotSize{150.f, 150.f};
inline constexpr float kMargin = 40.f;
// Kept clear at the top of bars for a notch or rounded corners: the bar's colour reaches the
// edge, what is read or pressed on it stays below.
inline constexpr float kSafeTop = 24.f;  // between the screen's edge and what sits along it

}  // namespace kit
