#pragma once
// Bullet's collision set-up for the shapes the engine makes (boxes, spheres, cylinders and
// compounds of them): the same algorithm for each pair of them as Bullet's default set-up
// picks, without the ones for triangles, meshes and planes, which the engine never makes and
// whose code would otherwise come along in every build.
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btPoolAllocator.h>

namespace engine {

class ShapePairAlgorithms final : public btCollisionConfiguration {
 public:
  // Room for this many contact manifolds and pair algorithms before Bullet asks the heap.
  explicit ShapePairAlgorithms(int poolSize);
  ShapePairAlgorithms(const ShapePairAlgorithms&) = delete;
  ShapePairAlgorithms& operator=(const ShapePairAlgorithms&) = delete;

  btPoolAllocator* getPersistentManifoldPool() override { return &manifolds_; }
  btPoolAllocator* getCollisionAlgorithmPool() override { return &algorithms_; }
  btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int a, int b) override;
  btCollisionAlgorithmCreateFunc* getClosestPointsAlgorithmCreateFunc(int a, int b) override;

 private:
  btGjkEpaPenetrationDepthSolver depth_;
  btConvexConvexAlgorithm::CreateFunc convexConvex_{&depth_};
  btSphereSphereCollisionAlgorithm::CreateFunc sphereSphere_;
  btBoxBoxCollisionAlgorithm::CreateFunc boxBox_;
  btCompoundCompoundCollisionAlgorithm::CreateFunc compoundCompound_;
  btCompoundCollisionAlgorithm::CreateFunc compound_;
  btCompoundCollisionAlgorithm::SwappedCreateFunc swappedCompound_;
  btEmptyAlgorithm::CreateFunc empty_;
  btPoolAllocator manifolds_;
  btPoolAllocator algorithms_;
};

}  // namespace engine
