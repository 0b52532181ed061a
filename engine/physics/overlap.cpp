#include "engine/physics/overlap.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {
namespace {

using Leaf = LeafOverlaps::Leaf;

bool supported(const btCollisionShape& s) {
  const int type = s.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

// The object's leaves, if every one has an exact test. A plain shape is one leaf; a compound
// (made from colliders, so one level deep) has one per child.
bool leavesOf(const btCollisionObject& o, std::vector<Leaf>& out) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (!shape) return false;
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    if (!supported(*shape)) return false;
    out.push_back({shape, o.getWorldTransform(), 0});
    return true;
  }
  const auto& compound = static_cast<const btCompoundShape&>(*shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    if (!supported(*compound.getChildShape(i))) return false;
    out.push_back({compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i), i});
  }
  return true;
}

const btBoxShape& box(const btCollisionShape& s) { return static_cast<const btBoxShape&>(s); }
btVector3 halfExtents(const btCollisionShape& s) { return box(s).getHalfExtentsWithMargin(); }

btScalar radius(const btCollisionShape& s) { return static_cast<const btSphereShape&>(s).getRadius(); }

bool unrotated(const btMatrix3x3& m) { return m == btMatrix3x3::getIdentity(); }

// Separating axis test of two oriented boxes, in the frame of the first.
bool boxesOverlap(const btVector3& ea, const btTransform& ta, const btVector3& eb, const btTransform& tb) {
  if (unrotated(ta.getBasis()) && unrotated(tb.getBasis())) {  // the most common case, and cheap
    const btVector3 d = (tb.getOrigin() - ta.getOrigin()).absolute();
    return d.x() < ea.x() + eb.x() && d.y() < ea.y() + eb.y() && d.z() < ea.z() + eb.z();
  }
  const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
  const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();
  btScalar abs[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] = std::abs(r[i][j]);
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) >= ea[i] + eb[0] * abs[i][0] + eb[1] * abs[i][1] + eb[2] * abs[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(d) >= ea[0] * abs[0][j] + ea[1] * abs[1][j] + ea[2] * abs[2][j] + eb[j]) return false;
  }
  // Boxes whose axes line up (the common case of unrotated static geometry, zones and bodies)
  // have parallel edges only: the face axes above settle it.
  constexpr btScalar kAligned = 1e-6f;
  if (std::fmax(abs[0][0], std::fmax(abs[0][1], abs[0][2])) > 1 - kAligned &&
      std::fmax(abs[1][0], std::fmax(abs[1][1], abs[1][2])) > 1 - kAligned &&
      std::fmax(abs[2][0], std::fmax(abs[2][1], abs[2][2])) > 1 - kAligned)
    return true;
  // Edge-by-edge axes. Parallel edges make an axis of nearly zero length, on which rounding
  // alone could claim a gap: a small allowance keeps those from separating anything.
  constexpr btScalar kParallel = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ea[i1] * (abs[i2][j] + kParallel) + ea[i2] * (abs[i1][j] + kParallel);
      const btScalar rb = eb[j1] * (abs[i][j2] + kParallel) + eb[j2] * (abs[i][j1] + kParallel);
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  return true;
}

// As Bullet's own sphere-box test: the box's edges and corners are rounded by its margin.
bool sphereBoxOverlap(const btVector3& centre, btScalar rad, const btBoxShape& box, const btTransform& pose) {
  const btVector3& e = box.getHalfExtentsWithoutMargin();
  const btVector3 local = pose.invXform(centre);
  btVector3 nearest = local;
  for (int i = 0; i < 3; ++i) nearest[i] = std::fmax(-e[i], std::fmin(e[i], local[i]));
  const btScalar reach = rad + box.getMargin();
  return (local - nearest).length2() < reach * reach;
}

bool leavesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
  const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
  const bool boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB) return boxesOverlap(halfExtents(a), ta, halfExtents(b), tb);
  if (boxA) return sphereBoxOverlap(tb.getOrigin(), radius(b), box(a), ta);
  if (boxB) return sphereBoxOverlap(ta.getOrigin(), radius(a), box(b), tb);
  const btScalar reach = radius(a) + radius(b);
  return (ta.getOrigin() - tb.getOrigin()).length2() < reach * reach;
}

}  // namespace

bool LeafOverlaps::find(const btCollisionObject& a, const btCollisionObject& b) {
  pairs_.clear();
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  if (!sa || !sb) return false;
  // Two plain shapes, the common case: no leaf lists needed.
  if (sa->getShapeType() != COMPOUND_SHAPE_PROXYTYPE && sb->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    if (!supported(*sa) || !supported(*sb)) return false;
    if (leavesOverlap(*sa, a.getWorldTransform(), *sb, b.getWorldTransform())) pairs_.emplace_back(0, 0);
    return true;
  }
  leavesA_.clear();
  leavesB_.clear();
  if (!leavesOf(a, leavesA_) || !leavesOf(b, leavesB_)) return false;
  for (const Leaf& x : leavesA_)
    for (const Leaf& y : leavesB_)
      if (leavesOverlap(*x.shape, x.pose, *y.shape, y.pose)) pairs_.emplace_back(x.child, y.child);
  return true;
}

}  // namespace engine
