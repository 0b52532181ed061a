#pragma once
// Layout rectangles of UI objects.
//
// A rectangle is placed inside its parent's rectangle by a lower and an upper anchor
// (fractions of the parent's width and height) and a lower and an upper offset (units from
// the anchored corners). Its pivot (a fraction of its own size) is where the object's
// transform sits: the transform's local position is the pivot relative to the parent's
// pivot, so moving, scaling or turning the transform moves, scales or turns the rectangle
// and everything below it. Under a root canvas, world coordinates are screen pixels.
//
// Stored here: anchors, pivot and size delta (upper offset minus lower offset). The
// anchored position (the pivot relative to the point the anchors give it) is read from the
// transform. When a rectangle changes size, its children keep their anchored positions.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

struct Rect {
  Vec2 min{0.f};
  Vec2 size{0.f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const;  // lower edges inside, upper edges outside
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  Vec2 offsetMin() const;  // lower-left corner from the lower anchor
  Vec2 offsetMax() const;  // upper-right corner from the upper anchor

  // Anchors, pivot and size delta keep the anchored position (the rectangle may move);
  // an offset keeps the opposite corner where it is.
  void setAnchorMin(Vec2 anchor);
  void setAnchorMax(Vec2 anchor);
  void setAnchors(Vec2 lower, Vec2 upper);
  void setPivot(Vec2 pivot);
  void setSizeDelta(Vec2 size);
  void setAnchoredPosition(Vec2 position);
  void setOffsetMin(Vec2 offset);
  void setOffsetMax(Vec2 offset);
  // Fills the parent, inset by the given offsets.
  void stretch(Vec2 lowerOffset = Vec2(0.f), Vec2 upperOffset = Vec2(0.f));

  Vec2 size() const;
  Rect rect() const;          // in its own space, relative to the pivot
  Rect rectInParent() const;  // in the parent's space (relative to the parent's pivot)
  ScreenRect screenRect() const;  // pixels, origin bottom-left, y up; bounds if turned
  RectTransform* parentRect() const;

 private:
  Rect localRectFor(Vec2 parentSize) const;
  Vec2 anchorReference(const Rect& parentRect) const;
  Rect parentLocalRect() const;
  void setLocalXY(Vec2 xy);
  template <class Change>
  void reshape(Change&& change);
  static void keepChildrenPlaced(SceneObject& object, const Rect& before, const Rect& after);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.f};
};

}  // namespace engine::ui
