#include "templates/store/store_room.h"

#include <algorithm>
#include <string>

#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"

namespace {

namespace palette = store_palette;
using engine::MeshKind;
using engine::Vec3;

constexpr float kMargin = 3.f;       // floor and walls reach this far past the outermost view
constexpr float kWallHeight = 9.f;  // above what the menu camera sees on the tallest phones
constexpr float kBackGap = 1.1f;     // between the box's back and the back wall

struct Extent {
  float left, right, back, front;
};

Extent extentOf(const StoreLayout& layout) {
  // Starting from the box and the menu camera gives a valid room even without views: it is then 6
  // wide, a margin on either side of the box.
  Extent e{layout.box.position.x, layout.box.position.x, layout.box.position.z, layout.menuCamera.position.z};
  for (const View& v : layout.views) {
    e.left = std::min(e.left, v.camera.position.x);
    e.right = std::max(e.right, v.camera.position.x);
    e.front = std::max(e.front, v.camera.position.z);
  }
  e.left -= kMargin;
  e.right += kMargin;
  // The views never move the back edge; it follows the box alone. A box 0.4 deep puts it 0.2 + 1.1
  // = 1.3 behind the box's centre.
  e.back -= layout.box.size.z * 0.5f + kBackGap;
  e.front += kMargin;
  return e;
}

}  // namespace

float backWallFront(const StoreLayout& layout) { return extentOf(layout).back; }

namespace {

void addFloor(engine::SceneObject& room, const Extent& e) {
  const float width = e.right - e.left, depth = e.front - e.back;
  const Vec3 centre{(e.left + e.right) * 0.5f, 0.f, (e.back + e.front) * 0.5f};
  // One tiled plane: the tiles are the surface's, not objects of their own.
  engine::MeshRenderer& floor = addPart(room, {"Floor", MeshKind::Plane, centre, {width, 1.f, depth}, palette::kFloor,
                                               engine::SurfaceTexture::Tiles});
  addSolid(floor.object(), Vec3(1.f, 0.5f, 1.f), {0.f, -0.25f, 0.f});  // a slab whose top is the floor
}

void addWalls(engine::SceneObject& room, const Extent& e) {
  const float width = e.right - e.left, depth = e.front - e.back, midX = (e.left + e.right) * 0.5f;
  const Part parts[] = {
      {"BackWall", MeshKind::Box, {midX, kWallHeight * 0.5f, e.back - 0.1f}, {width, kWallHeight, 0.2f}, palette::kWall},
      {"BackWallBand", MeshKind::Box, {midX, 0.6f, e.back + 0.005f}, {width, 1.2f, 0.01f}, palette::kWallTrim},
      {"BackWallStripe", MeshKind::Box, {midX, 2.3f, e.back + 0.005f}, {width, 0.12f, 0.01f}, palette::kWallTrim},
      {"SideWall", MeshKind::Box, {e.left - 0.1f, kWallHeight * 0.5f, (e.back + e.front) * 0.5f}, {0.2f, kWallHeight, depth},
       palette::kWall},
  };
  for (const Part& p : parts) addPart(room, p);
}

void addCounter(engine::SceneObject& room, const StoreLayout& layout) {
  const BoxPlace& box = layout.box;
  const float top = box.position.y, left = box.position.x - box.size.x * 1.6f;
  const float right = std::max(layout.packing.position.x, box.position.x) + box.size.x * 1.2f;
  const float depth = box.size.z * 1.9f, z = box.position.z;
  engine::MeshRenderer& body = addPart(room, {"Counter", MeshKind::Box, {(left + right) * 0.5f, (top - 0.04f) * 0.5f, z},
                                              {right - left, top - 0.04f, depth}, palette::kCounter,
                                              engine::SurfaceTexture::None, true});
  addSolid(body.object(), Vec3(1.f));
  engine::MeshRenderer& slab = addPart(room, {"CounterTop", MeshKind::Box, {(left + right) * 0.5f, top - 0.02f, z},
                                              {right - left + 0.06f, 0.04f, depth + 0.06f}, palette::kCounterTop});
  addSolid(slab.object(), Vec3(1.f));

  // A packing bench at work: flat boxes waiting at its left end, a roll of tape. Nothing on the
  // wall behind it, which the win and result screens show under their headlines.
  const float end = left + box.size.x * 0.5f;
  for (int i = 0; i < 3; ++i)
    addPart(room, {"FlatBox" + std::to_string(i), MeshKind::Box, {end, top + 0.015f + 0.03f * float(i), z + 0.02f * float(i % 2)},
                   {box.size.x * 0.85f, 0.03f, box.size.z * 0.85f}, palette::kCardboard, engine::SurfaceTexture::Cardboard});
  addPart(room, {"Tape", MeshKind::Cylinder, {right - box.size.x * 0.45f, top + 0.04f, z + depth * 0.25f}, {0.1f, 0.08f, 0.1f},
                 palette::kTape});
}

}  // namespace

void addStoreRoom(engine::SceneObject& parent, const StoreLayout& layout) {
  engine::SceneObject& room = addGroup(parent, "Room", engine::Vec3(0.f));
  const Extent e = extentOf(layout);
  addFloor(room, e);
  addWalls(room, e);
  addCounter(room, layout);
}
