/*
 * Creates the kit's objects and sets up their components. addBox pins a box of fixed size by one
 * point, while addFill stretches one to its parent; addText and addLabel differ in which of the
 * two they use and share styled() for the look. Images go on an object the caller has already
 * made.
 */
#include "templates/ui_kit/layout.h"

#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"

namespace kit {

using engine::SceneObject;
using engine::Vec2;

engine::ui::Canvas& addScreenCanvas(engine::Scene& scene, const std::string& name) {
  auto& canvas = scene.create(name).add<engine::ui::Canvas>();
  canvas.scaleMode = engine::ui::ScaleMode::WholeDesign;
  canvas.designSize = kDesignSize;
  canvas.rect();
  return canvas;
}

SceneObject& addBox(SceneObject& parent, const std::string& name, const Place& place) {
  SceneObject& o = parent.createChild(name);
  auto& r = o.add<engine::ui::Rect>();
  // Both anchors on one point keep the size fixed when the parent resizes. With the origin on the
  // same point, {0.5, 1} at {0, -300} puts the box's top 300 below its parent's.
  r.setAnchors(place.anchor, place.anchor);
  r.setOrigin(place.anchor);
  r.setSize(place.size);
  r.setAnchoredPosition(place.at);
  return o;
}

SceneObject& addFill(SceneObject& parent, const std::string& name, float inset) {
  SceneObject& o = parent.createChild(name);
  // The offsets move the lower-left and upper-right corners, so an inset counts twice along each
  // side: 6 turns 340 × 100 into 328 × 88.
  o.add<engine::ui::Rect>().stretch(Vec2(inset), Vec2(-inset));
  return o;
}

engine::ui::Image& addImage(SceneObject& object, engine::Colour colour, float cornerRadius, std::string sprite) {
  auto& image = object.add<engine::ui::Image>();
  image.colour = colour;
  image.cornerRadius = cornerRadius;
  image.sprite = std::move(sprite);
  return image;
}

// Call this before adding the card's other children, or the shadow is drawn over them.
engine::ui::Image& addShadow(SceneObject& card, float cornerRadius) {
  SceneObject& o = card.createChild("Shadow");
  // The same offset on both corners moves the rectangle 8 units down without resizing it.
  o.add<engine::ui::Rect>().stretch(kShadow.offset, kShadow.offset);
  auto& shadow = addImage(o, palette().shadow, cornerRadius);
  shadow.softness = kShadow.blur;
  shadow.takesPresses = false;
  return shadow;
}

namespace {
engine::ui::Text& styled(SceneObject& o, std::string text, const TextStyle& style) {
  auto& t = o.add<engine::ui::Text>();
  t.text = std::move(text);
  t.fontSize = style.size;
  t.colour = style.colour;
  t.hAlign = style.hAlign;
  t.bold = style.bold;
  t.wrap = style.wrap;
  // Size 48 with shrinkTo 0.6 may shrink to 28.8.
  t.minFontSize = style.size * style.shrinkTo;
  return t;
}
}  // namespace

engine::ui::Text& addLabel(SceneObject& parent, const std::string& name, std::string text, const TextStyle& style,
                           float inset) {
  return styled(addFill(parent, name, inset), std::move(text), style);
}

engine::ui::Text& addText(SceneObject& parent, const std::string& name, std::string text, const TextStyle& style,
                          const Place& place) {
  return styled(addBox(parent, name, place), std::move(text), style);
}

}  // namespace kit
