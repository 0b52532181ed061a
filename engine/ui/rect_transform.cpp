/*
 * Lays out a rectangle relative to its parent by anchors, pivot and size delta, with the
 * transform's local x and y as the record of its position. Reads such as rect() climb the parents
 * anew, as no result is stored. Writes go down: reshape() notes the anchored position, applies the
 * change, puts the transform back at that distance from the new reference and has
 * keepChildrenPlaced() do the same for the children.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene_object.h"

namespace engine::ui {

bool Rect::contains(Vec2 p) const {
  const Vec2 lo = glm::min(min, max());
  const Vec2 hi = glm::max(min, max());
  return p.x >= lo.x && p.y >= lo.y && p.x < hi.x && p.y < hi.y;
}

// Looks at the direct parent only; an object without a RectTransform in between ends the chain.
RectTransform* RectTransform::parentRect() const {
  SceneObject* parent = object().parent();
  return parent ? parent->getComponent<RectTransform>() : nullptr;
}

// Without a parent rectangle the parent counts as a point at its origin.
Rect RectTransform::parentLocalRect() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::localRectFor(Vec2 parentSize) const {
  const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_ * size, size};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
  // With parent min -400 and size 800, anchors 0.25 and 0.75 and pivot 0.5 give the fraction 0.5,
  // which is 0 in the parent's space.
  return parent.min + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vec2 RectTransform::size() const { return localRectFor(parentLocalRect().size).size; }
Rect RectTransform::rect() const { return localRectFor(parentLocalRect().size); }

Rect RectTransform::rectInParent() const {
  const Rect local = rect();
  return {Vec2(transform().localPosition()) + local.min, local.size};
}

Vec2 RectTransform::anchoredPosition() const {
  return Vec2(transform().localPosition()) - anchorReference(parentLocalRect());
}

// An anchored position of 0 with size delta -20 and pivot 0.5 gives a lower offset of 10 and an
// upper offset of -10.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_); }

void RectTransform::setLocalXY(Vec2 xy) {
  Transform& t = transform();
  const Vec3 p = t.localPosition();
  if (p.x != xy.x || p.y != xy.y) t.setLocalPosition(Vec3(xy, p.z));
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  setLocalXY(anchorReference(parentLocalRect()) + position);
}

template <class Change>
void RectTransform::reshape(Change&& change) {
  const Rect parent = parentLocalRect();
  const Vec2 anchored = Vec2(transform().localPosition()) - anchorReference(parent);
  const Rect before = localRectFor(parent.size);
  change();
  setLocalXY(anchorReference(parent) + anchored);
  const Rect after = localRectFor(parent.size);
  if (before != after) keepChildrenPlaced(object(), before, after);
}

void RectTransform::keepChildrenPlaced(SceneObject& object, const Rect& before, const Rect& after) {
  for (const auto& child : object.children()) {
    auto* r = child->getComponent<RectTransform>();
    if (!r) continue;
    const Vec2 anchored = Vec2(child->transform().localPosition()) - r->anchorReference(before);
    const Rect childBefore = r->localRectFor(before.size);
    r->setLocalXY(r->anchorReference(after) + anchored);
    const Rect childAfter = r->localRectFor(after.size);
    // A child whose area stays the same, such as one with both anchors at one point, needs no walk
    // below it, because its own children see the same parent area.
    if (childBefore != childAfter) keepChildrenPlaced(*child, childBefore, childAfter);
  }
}

void RectTransform::setAnchorMin(Vec2 anchor) { reshape([&] { anchorMin_ = anchor; }); }
void RectTransform::setAnchorMax(Vec2 anchor) { reshape([&] { anchorMax_ = anchor; }); }
void RectTransform::setAnchors(Vec2 lower, Vec2 upper) {
  reshape([&] {
    anchorMin_ = lower;
    anchorMax_ = upper;
  });
}
void RectTransform::setPivot(Vec2 pivot) { reshape([&] { pivot_ = pivot; }); }
void RectTransform::setSizeDelta(Vec2 size) {
  if (size != sizeDelta_) reshape([&] { sizeDelta_ = size; });
}

void RectTransform::setOffsetMin(Vec2 offset) {
  const Vec2 upper = offsetMax();
  reshape([&] { sizeDelta_ = upper - offset; });
  // reshape() kept the anchored position, so the pivot has to be moved here for the upper corner
  // to stay put.
  setAnchoredPosition(offset + sizeDelta_ * pivot_);
}

void RectTransform::setOffsetMax(Vec2 offset) {
  const Vec2 lower = offsetMin();
  reshape([&] { sizeDelta_ = offset - lower; });
  setAnchoredPosition(lower + sizeDelta_ * pivot_);
}

void RectTransform::stretch(Vec2 lowerOffset, Vec2 upperOffset) {
  setAnchors(Vec2(0.f), Vec2(1.f));
  // Each offset setter leaves the other offset as it was, so both hold at the end: 10 and -10 in a
  // parent 800 wide give a width of 780.
  setOffsetMin(lowerOffset);
  setOffsetMax(upperOffset);
}

ScreenRect RectTransform::screenRect() const {
  const Rect local = rect();
  const Mat4 toWorld = transform().localToWorld();
  Vec2 lo(0.f), hi(0.f);
  for (int i = 0; i < 4; ++i) {
    const Vec2 corner = local.min + local.size * Vec2(float(i & 1), float(i >> 1));
    const Vec2 world = Vec2(toWorld * Vec4(corner, 0.f, 1.f));
    lo = i == 0 ? world : glm::min(lo, world);
    hi = i == 0 ? world : glm::max(hi, world);
  }
  return {lo, hi - lo};
}

}  // namespace engine::ui
