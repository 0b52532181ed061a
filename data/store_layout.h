#pragma once
// The store of the level template (content/Data/StoreLayout.json): shelves, camera and cart poses
// per view (indexed by camID, entry 0 the box), the menu camera, the box and the packing place.
// Also where the units of a product stand in their slot, which the template and the checks share.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

// Rotations are Euler degrees [x, y, z]: yaw about +y, then pitch, then roll; zero looks along -z.
struct Pose {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
};

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 target{0.0f};  // the point it looks at; agrees with rotation
  float horizontalFov = 0.0f;
};

struct ShelfRow {
  float height = 0.0f;  // top of the board above the floor
  int32_t slots = 0;
};

struct Shelf {
  glm::vec3 position{0.0f};  // centre of the footprint on the floor
  glm::vec3 size{0.0f};      // width x, height y, depth z; the front faces +z
  std::vector<ShelfRow> rows;
};

struct View {
  int32_t camID = 0;
  std::string name;
  CameraPose camera;
  Pose cart;
  std::optional<Shelf> shelf;  // none on the box view
};

struct BoxPlace {
  glm::vec3 position{0.0f};  // centre of the box's bottom
  glm::vec3 size{0.0f};
};

struct CartShape {
  glm::vec3 size{0.0f};
  std::vector<glm::vec3> dropPoints;  // local to the cart
};

struct StoreLayout {
  float boardThickness = 0.0f;
  float unitGap = 0.0f;
  CameraPose menuCamera;
  BoxPlace box;
  Pose packing;
  CartShape cart;
  std::vector<glm::vec3> spawnPoints;
  std::vector<View> views;  // entry camID
  std::optional<Pose> menuCart;  // where the cart stands while no order is picked; none: beside the box

  // The cart's pose while no order is picked: menuCart, else the box view's.
  Pose CartAtRest() const;

  // The view with this camID, or nullptr; points into this layout.
  const View* Find(int32_t camID) const;
};

// The direction a rotation looks along.
glm::vec3 Forward(const glm::vec3& eulerDegrees);

// How the units of a product of `size` fill a slot of `row`: side by side from the front, then
// further ranks behind.
struct SlotFit {
  int32_t across = 0;     // units side by side
  int32_t deep = 0;       // ranks one behind the other
  float clearance = 0.0f;  // free height above the board
  int32_t capacity() const { return across * deep; }
};
SlotFit FitInSlot(const StoreLayout& layout, const Shelf& shelf, std::size_t row, const glm::vec3& size);

// World positions (centre of each unit's bottom) of the first `units` units in slot `slot` of `row`;
// no more than fit.
std::vector<glm::vec3> UnitPlaces(const StoreLayout& layout, const Shelf& shelf, std::size_t row, int32_t slot,
                                  const glm::vec3& size, int32_t units);

void from_json(const nlohmann::json& j, Pose& pose);
void from_json(const nlohmann::json& j, CameraPose& pose);
void from_json(const nlohmann::json& j, ShelfRow& row);
void from_json(const nlohmann::json& j, Shelf& shelf);
void from_json(const nlohmann::json& j, View& view);
void from_json(const nlohmann::json& j, StoreLayout& layout);

