/*
 * Computes where a UI rectangle lies from its anchors, origin, size and parent, and moves the
 * transform when one of these changes. Sizes are worked out on demand: area() asks the parent for
 * its area, and so on up to the first object without a parent rectangle. The setters for anchors,
 * origin and size go through reshape(), which restores the anchored position and then walks down
 * through keepChildrenPlaced(). The inset setters add a final move of the origin.
 */
#include "engine/ui/rect.h"

#include "engine/scene_object.h"

namespace engine::ui {

// A negative size puts max() below min, so the corners are sorted first: min 10 with size -4
// covers 6 up to but not including 10.
bool Area::contains(Vec2 p) const {
  const Vec2 lo = glm::min(min, max());
  const Vec2 hi = glm::max(min, max());
  return p.x >= lo.x && p.y >= lo.y && p.x < hi.x && p.y < hi.y;
}

Rect* Rect::parentRect() const {
  SceneObject* parent = object().parent();
  return parent ? parent->get<Rect>() : nullptr;
}

// Without a parent rectangle the parent counts as a point at its origin.
Area Rect::parentLocalArea() const {
  const Rect* parent = parentRect();
  return parent ? parent->area() : Area{};
}

Area Rect::localAreaFor(Vec2 parentSize) const {
  // With a parent 800 wide, anchors 0 and 1 and size_ -20, the width is 780; an origin of 0.5 then
  // puts min at -390.
  const Vec2 size = parentSize * (anchorHigh_ - anchorLow_) + size_;
  return {-origin_ * size, size};
}

Vec2 Rect::anchorReference(const Area& parent) const {
  return parent.min + parent.size * (anchorLow_ + (anchorHigh_ - anchorLow_) * origin_);
}

Vec2 Rect::actualSize() const { return localAreaFor(parentLocalArea().size).size; }
Area Rect::area() const { return localAreaFor(parentLocalArea().size); }

Area Rect::areaInParent() const {
  const Area local = area();
  return {Vec2(transform().localPosition()) + local.min, local.size};
}

Vec2 Rect::anchoredPosition() const {
  return Vec2(transform().localPosition()) - anchorReference(parentLocalArea());
}

Vec2 Rect::insetLow() const { return anchoredPosition() - size_ * origin_; }
Vec2 Rect::insetHigh() const { return anchoredPosition() + size_ * (Vec2(1.f) - origin_); }

void Rect::setLocalXY(Vec2 xy) {
  Transform& t = transform();
  const Vec3 p = t.localPosition();
  if (p.x != xy.x || p.y != xy.y) t.setLocalPosition(Vec3(xy, p.z));
}

void Rect::setAnchoredPosition(Vec2 position) {
  setLocalXY(anchorReference(parentLocalArea()) + position);
}

template <class Change>
void Rect::reshape(Change&& change) {
  const Area parent = parentLocalArea();
  // Read before change() runs, because anchorReference() depends on the anchors and origin that
  // may be altered.
  const Vec2 anchored = Vec2(transform().localPosition()) - anchorReference(parent);
  const Area before = localAreaFor(parent.size);
  change();
  setLocalXY(anchorReference(parent) + anchored);
  const Area after = localAreaFor(parent.size);
  if (before != after) keepChildrenPlaced(object(), before, after);
}

void Rect::keepChildrenPlaced(SceneObject& object, const Area& before, const Area& after) {
  for (const auto& child : object.children()) {
    auto* r = child->get<Rect>();
    // Rectangles below a child without a Rect do not depend on this area, since parentRect() looks
    // only one level up.
    if (!r) continue;
    const Vec2 anchored = Vec2(child->transform().localPosition()) - r->anchorReference(before);
    const Area childBefore = r->localAreaFor(before.size);
    r->setLocalXY(r->anchorReference(after) + anchored);
    const Area childAfter = r->localAreaFor(after.size);
    if (childBefore != childAfter) keepChildrenPlaced(*child, childBefore, childAfter);
  }
}

void Rect::setAnchorLow(Vec2 anchor) { reshape([&] { anchorLow_ = anchor; }); }
void Rect::setAnchorHigh(Vec2 anchor) { reshape([&] { anchorHigh_ = anchor; }); }
void Rect::setAnchors(Vec2 lower, Vec2 upper) {
  reshape([&] {
    anchorLow_ = lower;
    anchorHigh_ = upper;
  });
}
void Rect::setOrigin(Vec2 origin) { reshape([&] { origin_ = origin; }); }
void Rect::setSize(Vec2 size) {
  if (size != size_) reshape([&] { size_ = size; });
}

void Rect::setInsetLow(Vec2 inset) {
  // Read first, as insetHigh() depends on size_. From insets 10 and -10, a new lower inset of 30
  // gives size_ -40 and, with origin 0.5, anchored position 10, so the upper inset is still -10.
  const Vec2 upper = insetHigh();
  reshape([&] { size_ = upper - inset; });
  setAnchoredPosition(inset + size_ * origin_);
}

void Rect::setInsetHigh(Vec2 inset) {
  const Vec2 lower = insetLow();
  reshape([&] { size_ = inset - lower; });
  setAnchoredPosition(lower + size_ * origin_);
}

void Rect::stretch(Vec2 lowerInset, Vec2 upperInset) {
  setAnchors(Vec2(0.f), Vec2(1.f));
  setInsetLow(lowerInset);
  setInsetHigh(upperInset);
}

void Rect::keepPlacedFrom(const Area& former) {
  // Measured against the former area, since the local position still dates from that layout.
  const Vec2 anchored = Vec2(transform().localPosition()) - anchorReference(former);
  const Area before = localAreaFor(former.size);
  const Area parent = parentLocalArea();
  setLocalXY(anchorReference(parent) + anchored);
  const Area after = localAreaFor(parent.size);
  if (before != after) keepChildrenPlaced(object(), before, after);
}

ScreenRect Rect::screenRect() const {
  const Area local = area();
  const Mat4 toWorld = transform().localToWorld();
  Vec2 lo(0.f), hi(0.f);
  for (int i = 0; i < 4; ++i) {
    const Vec2 corner = local.min + local.size * Vec2(float(i & 1), float(i >> 1));
    const Vec2 world = Vec2(toWorld * Vec4(corner, 0.f, 1.f));
    // The first corner seeds the bounds; starting from zero would stretch them to the screen's
    // origin.
    lo = i == 0 ? world : glm::min(lo, world);
    hi = i == 0 ? world : glm::max(hi, world);
  }
  return {lo, hi - lo};
}

}  // namespace engine::ui
