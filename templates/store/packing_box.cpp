#include "templates/store/packing_box.h"

#include <array>
#include <string>

#include "gameplay/box.h"
#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"

namespace {

namespace palette = store_palette;
using engine::MeshKind;
using engine::Vec3;

constexpr float kWall = 0.02f;
constexpr float kFlap = 0.01f;
constexpr float kOpen = 110.f;  // flaps lean out past upright while the box is open
constexpr float kStateLength = 2.f;

// A flap on a hinge along one top edge; `axis` 0 turns about x (the near and far flaps), 2
// about z (the side flaps). `closed` folds it flat over the opening.
struct Flap {
  const char* hinge;
  Vec3 at;         // hinge, in the box's space
  Vec3 size;       // the flap standing upright
  int axis;
  float closed;    // degrees about the axis
  float foldFrom;  // seconds into "Close"
};

// The cardboard's colour, a little darker or lighter per face so that the box reads as solid.
engine::Colour cardboard(float f) {
  return {palette::kCardboard.x * f, palette::kCardboard.y * f, palette::kCardboard.z * f, 1.f};
}

Vec3 angle(int axis, float degrees) {
  Vec3 a(0.f);
  a[axis] = degrees;
  return a;
}

// Walls and bottom; their colliders are thicker than the cardboard, outwards, so that nothing
// falling in at speed slips through.
void addShell(engine::SceneObject& box, Vec3 s) {
  const float hx = s.x * 0.5f, hz = s.z * 0.5f, mid = s.y * 0.5f;
  const struct {
    Part part;
    Vec3 colliderSize, colliderCentre;  // in the part's unit space
  } shell[] = {
      {{"Bottom", MeshKind::Box, {0.f, kWall * 0.5f, 0.f}, {s.x, kWall, s.z}, cardboard(0.8f),
        engine::SurfaceTexture::Cardboard, true},
       {1.f, 5.f, 1.f}, {0.f, -2.f, 0.f}},
      {{"WallNear", MeshKind::Box, {0.f, mid, hz}, {s.x, s.y, kWall}, cardboard(1.f), engine::SurfaceTexture::Cardboard},
       {1.f, 1.f, 3.f}, {0.f, 0.f, 1.f}},
      {{"WallFar", MeshKind::Box, {0.f, mid, -hz}, {s.x, s.y, kWall}, cardboard(0.88f), engine::SurfaceTexture::Cardboard},
       {1.f, 1.f, 3.f}, {0.f, 0.f, -1.f}},
      {{"WallLeft", MeshKind::Box, {-hx, mid, 0.f}, {kWall, s.y, s.z}, cardboard(0.94f), engine::SurfaceTexture::Cardboard},
       {3.f, 1.f, 1.f}, {-1.f, 0.f, 0.f}},
      {{"WallRight", MeshKind::Box, {hx, mid, 0.f}, {kWall, s.y, s.z}, cardboard(0.94f), engine::SurfaceTexture::Cardboard},
       {3.f, 1.f, 1.f}, {1.f, 0.f, 0.f}},
  };
  for (const auto& piece : shell) addSolid(addPart(box, piece.part).object(), piece.colliderSize, piece.colliderCentre);
}

std::array<Flap, 4> flaps(Vec3 s) {
  const float hx = s.x * 0.5f, hz = s.z * 0.5f;
  return {{
      {"HingeLeft", {-hx, s.y, 0.f}, {kFlap, hx, s.z}, 2, -90.f, 0.15f},
      {"HingeRight", {hx, s.y, 0.f}, {kFlap, hx, s.z}, 2, 90.f, 0.15f},
      {"HingeNear", {0.f, s.y + kFlap, hz}, {s.x, hz, kFlap}, 0, -90.f, 0.55f},
      {"HingeFar", {0.f, s.y + kFlap, -hz}, {s.x, hz, kFlap}, 0, 90.f, 0.55f},
  }};
}

void addFlaps(engine::SceneObject& box, engine::AnimationState& close, Vec3 s) {
  constexpr float kFoldTime = 0.45f;
  for (const Flap& f : flaps(s)) {
    const float open = f.closed > 0.f ? -kOpen : kOpen;
    engine::SceneObject& hinge = addGroup(box, f.hinge, f.at);
    hinge.transform().setLocalAngles(angle(f.axis, open));
    addPart(hinge, {"Flap", MeshKind::Box, {0.f, f.size.y * 0.5f, 0.f}, f.size, cardboard(1.05f),
                    engine::SurfaceTexture::Cardboard});
    close.tracks.push_back({f.hinge, engine::TrackProperty::LocalAngles,
                            {{f.foldFrom, angle(f.axis, open)}, {f.foldFrom + kFoldTime, angle(f.axis, f.closed)}}});
  }
}

// The tape runs along the seam of the long flaps, from the left edge to the right, and down
// the near and far walls' tops.
void addTape(engine::SceneObject& box, engine::AnimationState& close, Vec3 s, float from, float length) {
  const float y = s.y + 2.f * kFlap + 0.004f;
  const Vec3 full{s.x + 0.06f, 0.006f, 0.07f};
  const Vec3 none{0.001f, full.y, full.z};
  addPart(box, {"Tape", MeshKind::Box, {-s.x * 0.5f, y, 0.f}, none, palette::kTape});
  close.tracks.push_back({"Tape", engine::TrackProperty::LocalScale, {{from, none}, {from + length, full}}});
  close.tracks.push_back(
      {"Tape", engine::TrackProperty::LocalPosition, {{from, {-s.x * 0.5f, y, 0.f}}, {from + length, {0.f, y, 0.f}}}});
}

}  // namespace

engine::AnimationPlayer& addPackingBox(engine::SceneObject& parent, const BoxPlace& place, float dragHeight) {
  const Vec3 s = place.size;
  engine::SceneObject& box = addGroup(parent, "Box", place.position);
  addShell(box, s);

  // Inside: from the bottom to the rim. Above: from just over the rim to past the drag height,
  // a little narrower than the opening, so that what is let go there drops in clear of the rim.
  addZone(box, "Box", {0.f, s.y * 0.5f, 0.f}, {s.x - 2.f * kWall, s.y, s.z - 2.f * kWall});
  const float above = s.y + 0.05f, top = dragHeight - place.position.y + 0.35f;
  addZone(box, "CheckInside", {0.f, (above + top) * 0.5f, 0.f}, {s.x * 0.8f, top - above, s.z * 0.8f});

  auto& player = box.add<engine::AnimationPlayer>();
  engine::AnimationState& close = player.addState(kCloseState, kStateLength);
  addFlaps(box, close, s);
  constexpr float kTapeFrom = 1.1f, kTapeLength = 0.5f;
  addTape(box, close, s, kTapeFrom, kTapeLength);
  close.events = {{flaps(s).front().foldFrom, "PlayClose"}, {kTapeFrom, "PlayTape"}, {kStateLength - 0.1f, "PlayFinish"}};
  box.add<Box>();
  return player;
}
