#pragma once
// Layout rectangles of UI objects.
//
// A rectangle is placed inside its parent's rectangle by a lower and an upper anchor
// (fractions of the parent's width and height) and a lower and an upper inset (units from
// the anchored corners). Its origin (a fraction of its own size) is where the object's
// transform sits: the transform's local position is the origin relative to the parent's
// origin, so moving, scaling or turning the transform moves, scales or turns the rectangle
// and everything below it. Under a root canvas, world coordinates are screen pixels.
//
// Stored here: anchors, origin and size (upper inset minus lower inset: the size itself
// when both anchors are one point, the growth beyond the anchored span otherwise). The
// anchored position (the origin relative to the point the anchors give it) is read from the
// transform. When a rectangle changes size, its children keep their anchored positions.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

struct Area {
  Vec2 min{0.f};
  Vec2 size{0.f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const;  // lower edges inside, upper edges outside
  bool operator==(const Area&) const = default;
};

class Rect final : public Cloneable<Rect> {
 public:
  Vec2 anchorLow() const { return anchorLow_; }
  Vec2 anchorHigh() const { return anchorHigh_; }
  Vec2 origin() const { return origin_; }
  Vec2 size() const { return size_; }
  Vec2 anchoredPosition() const;
  Vec2 insetLow() const;   // lower-left corner from the lower anchor
  Vec2 insetHigh() const;  // upper-right corner from the upper anchor

  // Anchors, origin and size keep the anchored position (the rectangle may move);
  // an inset keeps the opposite corner where it is.
  void setAnchorLow(Vec2 anchor);
  void setAnchorHigh(Vec2 anchor);
  void setAnchors(Vec2 lower, Vec2 upper);
  void setOrigin(Vec2 origin);
  void setSize(Vec2 size);
  void setAnchoredPosition(Vec2 position);
  void setInsetLow(Vec2 inset);
  void setInsetHigh(Vec2 inset);
  // Fills the parent, inset by the given insets.
  void stretch(Vec2 lowerInset = Vec2(0.f), Vec2 upperInset = Vec2(0.f));
  // The rectangle was laid out in a parent of area `former` (a template's tree, made apart from
  // any parent) and now stands in another: its anchored position stays, its children keep theirs.
  void keepPlacedFrom(const Area& former);

  Vec2 actualSize() const;    // what the rectangle measures in its parent now
  Area area() const;          // in its own space, relative to the origin
  Area areaInParent() const;  // in the parent's space (relative to the parent's origin)
  ScreenRect screenRect() const;  // pixels, origin bottom-left, y up; bounds if turned
  Rect* parentRect() const;

 private:
  Area localAreaFor(Vec2 parentSize) const;
  Vec2 anchorReference(const Area& parentRect) const;
  Area parentLocalArea() const;
  void setLocalXY(Vec2 xy);
  template <class Change>
  void reshape(Change&& change);
  static void keepChildrenPlaced(SceneObject& object, const Area& before, const Area& after);

  Vec2 anchorLow_{0.5f};
  Vec2 anchorHigh_{0.5f};
  Vec2 origin_{0.5f};
  Vec2 size_{100.f};
};

}  // namespace engine::ui
