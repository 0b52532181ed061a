#pragma once
// How a picked product is seen to go into the cart: the product itself is put at a drop point
// of the cart at once and falls from there, but what the player sees hops from its place on the
// shelf along a short arc onto it, swelling a little on the way. Only the product's look (its
// child meshes) moves; its body, collider and place stay the game's.
//
// Picking also ends the blob shadow the product throws on its shelf's board.
//
// Put it on the product after its `Item`, whose press hook then has run when this one's does.
#include <array>
#include <cstddef>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

class PickHop final : public engine::Cloneable<PickHop> {
 public:
  // As long as the cart's sound waits after a pick: the product lands as the cart rattles.
  static constexpr double kDuration = 0.4;
  static constexpr float kArcHeight = 0.5f;   // metres above the straight path, at the middle
  static constexpr float kSwell = 0.15f;      // share of its size it grows by, at the middle

  // Where the look is at `t` (0 to 1) of the hop from `from` to where the product is: its
  // offset from the product (world) and its scale (a factor of its own).
  struct Pose {
    engine::Vec3 offset;
    float scale;
  };
  static Pose At(double t, engine::Vec3 from, engine::Vec3 to);

  bool hopping() const { return hopping_; }

  void onBegin() override;
  void onPress() override;
  void onDeactivate() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  struct Rest {
    engine::Vec3 position, scale;
  };
  static constexpr std::size_t kMaxParts = 12;  // more than any product's look has

  engine::Routine Hop();
  void Show(const Pose& pose);
  void Settle();

  // Where it stands on the shelf, in its shelf's space (the level may be moved after it begins),
  // and where the hop starts, in the world.
  engine::Ref<engine::SceneObject> shelfParent_;
  engine::Vec3 shelf_{0.f}, from_{0.f};
  bool picked_ = false, hopping_ = false;
  std::array<Rest, kMaxParts> rest_{};
  std::size_t parts_ = 0;
};
