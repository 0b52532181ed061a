#pragma once
// Exact overlap tests for the shapes that trigger zones meet most (boxes and spheres, alone
// or as the children of a compound). A trigger only needs to know whether two shapes
// overlap, which is far cheaper than the contact points Bullet's narrow phase makes.
// Touching is not overlapping; the answers are those of Bullet's narrow phase (which rounds a
// box's edges by its small margin where a sphere meets it).
#include <LinearMath/btTransform.h>

#include <utility>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class LeafOverlaps {
 public:
  // Finds the pairs (child of a, child of b) of overlapping leaves; a shape that is not a
  // compound is its own child 0. False when a pair of leaves has no exact test here (the
  // caller then asks Bullet's narrow phase).
  bool find(const btCollisionObject& a, const btCollisionObject& b);
  // What the last successful `find` found.
  const std::vector<std::pair<int, int>>& pairs() const { return pairs_; }

  struct Leaf {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    int child = 0;
  };

 private:
  // Kept between calls, so that steady stepping allocates nothing.
  std::vector<std::pair<int, int>> pairs_;
  std::vector<Leaf> leavesA_, leavesB_;
};

}  // namespace engine
