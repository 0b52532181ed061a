/*
 * Finds the outermost filled points each frame and slides this object by the gap between two
 * middles.
 */
#include "gameplay/row_centring.h"

void RowCentring::onFrame() {
  int first = -1, last = -1;
  for (int i = 0; i < int(points.size()); ++i)
    if (points[size_t(i)] && points[size_t(i)]->currItem) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0 || !points.front() || !points.back()) return;
  const engine::Vec3 middleOfAll = (points.front()->transform().localPosition() + points.back()->transform().localPosition()) * 0.5f;
  const engine::Vec3 middleShown =
      (points[size_t(first)]->transform().localPosition() + points[size_t(last)]->transform().localPosition()) * 0.5f;
  // Points at x = 0 to 4, first two filled: middles 2 and 0.5, so it stands 1.5 past home.
  const engine::Vec3 at = home + middleOfAll - middleShown;
  if (at != transform().localPosition()) transform().setLocalPosition(at);
}
