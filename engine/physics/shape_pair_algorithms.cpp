#include "engine/physics/shape_pair_algorithms.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {
namespace {

// As Bullet sizes its own pool: the largest algorithm, rounded up past a multiple of 16.
int algorithmSize() {
  const int largest = int(std::max({sizeof(btConvexConvexAlgorithm), sizeof(btCompoundCollisionAlgorithm),
                                    sizeof(btCompoundCompoundCollisionAlgorithm), sizeof(btBoxBoxCollisionAlgorithm),
                                    sizeof(btSphereSphereCollisionAlgorithm)}));
  return (largest + 16) & ~15;
}

}  // namespace

ShapePairAlgorithms::ShapePairAlgorithms(int poolSize)
    : manifolds_(int(sizeof(btPersistentManifold)), poolSize), algorithms_(algorithmSize(), poolSize) {}

btCollisionAlgorithmCreateFunc* ShapePairAlgorithms::getCollisionAlgorithmCreateFunc(int a, int b) {
  if (a == BOX_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) return &boxBox_;
  return getClosestPointsAlgorithmCreateFunc(a, b);
}

// Bullet's default order of choice, for the pairs that remain; closest points between two
// boxes come from the general convex algorithm there too.
btCollisionAlgorithmCreateFunc* ShapePairAlgorithms::getClosestPointsAlgorithmCreateFunc(int a, int b) {
  if (a == SPHERE_SHAPE_PROXYTYPE && b == SPHERE_SHAPE_PROXYTYPE) return &sphereSphere_;
  if (btBroadphaseProxy::isConvex(a) && btBroadphaseProxy::isConvex(b)) return &convexConvex_;
  if (btBroadphaseProxy::isCompound(a) && btBroadphaseProxy::isCompound(b)) return &compoundCompound_;
  if (btBroadphaseProxy::isCompound(a)) return &compound_;
  if (btBroadphaseProxy::isCompound(b)) return &swappedCompound_;
  return &empty_;
}

}  // namespace engine
