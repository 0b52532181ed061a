#pragma once
// The primitives the kit's builders are made of: a design canvas, boxes placed by an anchor,
// filled boxes, images, shadows and labels. Sizes are design units (see metrics.h).
#include <string>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"

namespace kit {

// A box pinned by one point: the box's own point `anchor` (fractions of its size) sits `at`
// design units from the same point of its parent. {0.5, 1} hangs it from the parent's top
// centre, {0, 0} stands it in the lower-left corner.
struct Place {
  engine::Vec2 anchor{0.5f};
  engine::Vec2 size{100.f};
  engine::Vec2 at{0.f};
};

// A screen's root: the design canvas, scaled so the whole 1080 × 1920 design shows; taller
// phones gain height, tablets gain width.
engine::ui::Canvas& addScreenCanvas(engine::Scene& scene, const std::string& name);

engine::SceneObject& addBox(engine::SceneObject& parent, const std::string& name, const Place& place);
// Fills the parent, inset by `inset` on every side (negative: grows beyond it).
engine::SceneObject& addFill(engine::SceneObject& parent, const std::string& name, float inset = 0.f);

// The tag of an image meant to lie under anything drawn over it (a glow, a star burst): the
// layout check lets texts and icons cross it.
inline constexpr const char* kBackdropTag = "Backdrop";

engine::ui::Image& addImage(engine::SceneObject& object, engine::Colour colour, float cornerRadius = 0.f,
                            std::string sprite = {});
// The soft drop shadow of a card or button of this corner radius, as its first child so
// that it is drawn below it; presses pass through it.
engine::ui::Image& addShadow(engine::SceneObject& card, float cornerRadius);

struct TextStyle {
  float size = 48.f;
  engine::Colour colour{1.f};
  engine::HAlign hAlign = engine::HAlign::Center;
  bool bold = true;
  bool wrap = false;
  // A text too big for its box (a long name, a big amount) is set smaller, down to this share of
  // its size, rather than running out of the box.
  float shrinkTo = 0.6f;
};
// A text that fills its parent (inset by `inset`).
engine::ui::Text& addLabel(engine::SceneObject& parent, const std::string& name, std::string text,
                           const TextStyle& style, float inset = 0.f);
// A text in a box of its own.
engine::ui::Text& addText(engine::SceneObject& parent, const std::string& name, std::string text,
                          const TextStyle& style, const Place& place);

}  // namespace kit
