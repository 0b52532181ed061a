#pragma once
// A product of the level scene. On the shelf a press picks it into the cart (pick phase); in
// the cart it is dragged and dropped over the box (arrange phase). Trigger zones of the level
// scene count it in the box ("Box") and accept its release ("CheckInside").
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/physics_body.h"

class DropShadow;
class GameManager;
namespace engine {
class Camera;
}

class Item final : public engine::Cloneable<Item> {
 public:
  int32_t itemID = 0;                 // the product's id; the stage file refers to it
  engine::Ref<engine::PhysicsBody> rb;  // taken when the component begins
  bool isClicked = false;             // picked into the cart
  bool isDrag = false;                // being dragged
  engine::Vec3 screenPoint{0.f};      // screen position at the start of the drag; its z is the depth followed
  engine::Vec3 offset{0.f};           // held place minus the point under the finger: none, it is held right there
  engine::Vec3 firstPos{0.f};         // world position at the start of the drag
  engine::Vec3 scale{0.f};            // local scale before the first placing; zero until then
  bool canPlace = false;              // inside the box's placing zone

  static constexpr float kDragHeight = 2.f;     // world height of a held product
  static constexpr float kPlacedShrink = 0.6f;  // size in the box, of the size before the first placing
  // A held product shows this far above the finger, in shares of the screen's height, so that
  // the finger does not cover it.
  static constexpr float kFingerLift = 0.06f;

  // Where a product is held for a finger at `finger` (screen pixels): the point at kDragHeight
  // seen just above the finger. Empty when the camera cannot see that height there.
  static std::optional<engine::Vec3> HeldAt(const engine::Camera& camera, engine::Vec2 finger);
  // The finger that holds a product at `held` (at kDragHeight): HeldAt's inverse.
  static engine::Vec2 FingerFor(const engine::Camera& camera, engine::Vec3 held);

  void onBegin() override;
  void onPress() override;
  void onDrag() override;
  void onRelease() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void visitRefs(engine::RefVisitor& visit) override;

  // A picked product that has fallen out of the cart onto the floor (it can be thrown out while
  // the cart travels, or bounce off the box) would be out of every finger's reach, and the order
  // could never be packed: it goes back onto a drop point of the cart. Whether it went back.
  // Fallen means: outside the box, and either come to rest lower than the cart's drop points and
  // further from them than the cart reaches, or at rest below the basket's floor, or at rest in the
  // packing view where no drag ends over the box, or gone through the floor.
  bool ReturnIfFallen(GameManager& game);
  static constexpr float kCartReach = 0.6f;     // metres, sideways from the cart's drop points
  static constexpr float kRestingSpeed = 0.05f;  // metres a second
  static constexpr float kFallThrough = 2.f;     // metres below the drop points: under the floor
  static constexpr const char* kBasketFloor = "BasketFloor";  // the cart model's part products rest on

 private:
  bool inBox_ = false;  // inside the box's "Box" zone
  void Pick(GameManager& game);
  // Onto one of the cart's first drop points, hung on the cart; false without a drop point.
  bool PutInCart(GameManager& game);
  void BeginDrag();
  // Holds the product at kDragHeight just above the finger, its shadow under it.
  void FollowFinger();
  DropShadow* Shadow() const;  // the level scene's, or nullptr
};
