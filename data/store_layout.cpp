/*
 * Reads the store layout from JSON and works out where product units stand on a shelf. UnitPlaces
 * takes its counts from FitInSlot, so placement and fit rest on the same slot width and gap. A key
 * read with at() throws when missing, while shelf and menuCart may be absent.
 */
#include "data/store_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "data/json_read.h"

const View* StoreLayout::Find(int32_t camID) const {
  // Matches on camID, not on the index; the first of any duplicates wins.
  auto it = std::find_if(views.begin(), views.end(), [&](const View& v) { return v.camID == camID; });
  return it == views.end() ? nullptr : &*it;
}

// Zero rotation gives (0, 0, -1), a yaw of 90 gives -x, and positive pitch looks up. Roll (z) does
// not change the direction, so it is not read.
glm::vec3 Forward(const glm::vec3& eulerDegrees) {
  float pitch = glm::radians(eulerDegrees.x);
  float yaw = glm::radians(eulerDegrees.y);
  return {-std::cos(pitch) * std::sin(yaw), std::sin(pitch), -std::cos(pitch) * std::cos(yaw)};
}

SlotFit FitInSlot(const StoreLayout& layout, const Shelf& shelf, std::size_t row, const glm::vec3& size) {
  SlotFit fit;
  if (row >= shelf.rows.size() || shelf.rows[row].slots < 1 || size.x <= 0.0f || size.z <= 0.0f) return fit;
  float slotWidth = shelf.size.x / static_cast<float>(shelf.rows[row].slots);
  float gap = layout.unitGap;
  // n units need only n - 1 gaps, so one gap is added to the width first: width 1.0, unit 0.3, gap
  // 0.02 gives 1.02 / 0.32, so 3 units.
  fit.across = static_cast<int32_t>(std::floor((slotWidth + gap) / (size.x + gap)));
  fit.deep = static_cast<int32_t>(std::floor((shelf.size.z + gap) / (size.z + gap)));
  // Heights are board tops, so the next board's thickness comes off. Rows must run bottom to top;
  // the last is bounded by the shelf's height.
  float ceiling = row + 1 < shelf.rows.size() ? shelf.rows[row + 1].height - layout.boardThickness : shelf.size.y;
  fit.clearance = ceiling - shelf.rows[row].height;
  return fit;
}

std::vector<glm::vec3> UnitPlaces(const StoreLayout& layout, const Shelf& shelf, std::size_t row, int32_t slot,
                                  const glm::vec3& size, int32_t units) {
  SlotFit fit = FitInSlot(layout, shelf, row, size);
  int32_t count = std::min(units, fit.capacity());
  // A bad row has capacity 0, so testing count first keeps rows[row] from being indexed out of
  // range.
  if (count <= 0 || slot < 0 || slot >= shelf.rows[row].slots) return {};
  float slotWidth = shelf.size.x / static_cast<float>(shelf.rows[row].slots);
  float slotCentre = shelf.position.x - shelf.size.x / 2 + (static_cast<float>(slot) + 0.5f) * slotWidth;
  float front = shelf.position.z + shelf.size.z / 2;
  int32_t columns = std::min(count, fit.across);  // a short front rank stays centred in the slot
  std::vector<glm::vec3> places;
  places.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // Columns are offsets from the slot's centre: 2 units stand at -0.5 and 0.5. With 3 across and
    // 5 units, unit 4 is at column 0 of rank 1, directly behind unit 1.
    float column = static_cast<float>(i % fit.across) - static_cast<float>(columns - 1) / 2;
    float rank = static_cast<float>(i / fit.across);
    places.push_back({slotCentre + column * (size.x + layout.unitGap), shelf.rows[row].height,
                      front - rank * (size.z + layout.unitGap) - size.z / 2});
  }
  return places;
}

void from_json(const nlohmann::json& j, Pose& pose) {
  pose.position = ReadVec3(j.at("position"));
  pose.rotation = ReadVec3(j.at("rotation"));
}

void from_json(const nlohmann::json& j, CameraPose& pose) {
  pose.position = ReadVec3(j.at("position"));
  pose.rotation = ReadVec3(j.at("rotation"));
  pose.target = ReadVec3(j.at("target"));
  j.at("horizontalFov").get_to(pose.horizontalFov);
}

void from_json(const nlohmann::json& j, ShelfRow& row) {
  j.at("height").get_to(row.height);
  j.at("slots").get_to(row.slots);
}

void from_json(const nlohmann::json& j, Shelf& shelf) {
  shelf.position = ReadVec3(j.at("position"));
  shelf.size = ReadVec3(j.at("size"));
  j.at("rows").get_to(shelf.rows);
}

void from_json(const nlohmann::json& j, View& view) {
  j.at("camID").get_to(view.camID);
  j.at("name").get_to(view.name);
  j.at("camera").get_to(view.camera);
  j.at("cart").get_to(view.cart);
  // Only a missing key means no shelf; a null one is still read and throws.
  view.shelf = j.contains("shelf") ? std::optional<Shelf>(j.at("shelf").get<Shelf>()) : std::nullopt;
}

void from_json(const nlohmann::json& j, StoreLayout& layout) {
  j.at("boardThickness").get_to(layout.boardThickness);
  j.at("unitGap").get_to(layout.unitGap);
  j.at("menuCamera").get_to(layout.menuCamera);
  layout.box.position = ReadVec3(j.at("box").at("position"));
  layout.box.size = ReadVec3(j.at("box").at("size"));
  j.at("packing").get_to(layout.packing);
  layout.cart.size = ReadVec3(j.at("cart").at("size"));
  // Cleared first, since the loop appends and the layout may already hold points.
  layout.cart.dropPoints.clear();
  for (const nlohmann::json& point : j.at("cart").at("dropPoints")) layout.cart.dropPoints.push_back(ReadVec3(point));
  layout.spawnPoints.clear();
  for (const nlohmann::json& point : j.at("spawnPoints")) layout.spawnPoints.push_back(ReadVec3(point));
  layout.views = ReadEach<View>(j, "views", "a view");
  layout.menuCart = j.contains("menuCart") ? std::optional<Pose>(j.at("menuCart").get<Pose>()) : std::nullopt;
}

Pose StoreLayout::CartAtRest() const {
  if (menuCart) return *menuCart;
  // Without a box view either, the cart rests at the origin, unrotated.
  const View* box = Find(0);
  return box ? box->cart : Pose{};
}

