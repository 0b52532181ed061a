// The level template as the game loads it: every product of the catalogue on its view's shelf
// with its id and unit count, in sight of that view's camera; the box with its zones and its
// closing animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "gameplay/box.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "tests/store/store_fixture.h"

namespace {

// The other tests here reach the box through closeBox, the animation player, so this one makes
// sure that it is set and that the Box component sits on the same object.
TEST_F(StoreTest, LevelTemplateHasControllerCartAndBox) {
  ASSERT_NE(level(), nullptr);
  engine::SceneObject& root = placeLevel();
  auto* controller = root.get<LevelController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->cart);
  ASSERT_TRUE(controller->closeBox);
  EXPECT_NE(controller->closeBox->object().get<Box>(), nullptr);
  EXPECT_FALSE(controller->cart->findAllInChildren<engine::Collider>().empty()) << "the cart must hold what is dropped in";
  EXPECT_TRUE(engine::Log::entries().empty() || std::none_of(engine::Log::entries().begin(), engine::Log::entries().end(),
                                                             [](const auto& e) { return e.level == engine::LogLevel::Error; }));
}

TEST_F(StoreTest, EveryCatalogueProductStandsOnItsShelfWithItsUnits) {
  ASSERT_FALSE(content.catalogue.products.empty());
  engine::SceneObject& root = placeLevel();
  // Counts the units found for each itemID. Reading an id that is absent adds it with 0, so a
  // product missing from the shelves fails on its unit count below.
  std::map<int32_t, int> units;
  for (Item* item : items(root)) {
    ++units[item->itemID];
    auto* body = item->object().get<engine::PhysicsBody>();
    ASSERT_NE(body, nullptr) << item->object().path();
    EXPECT_TRUE(body->kinematic()) << item->object().path() << " must stand still until picked";
    EXPECT_NE(item->object().get<engine::Collider>(), nullptr) << item->object().path();
  }
  for (const Product& p : content.catalogue.products) EXPECT_EQ(units[p.itemID], p.units) << p.name;
  // The loop above has put every catalogue id into the map, so a larger size can only come from an
  // item whose id the catalogue lacks.
  EXPECT_EQ(units.size(), content.catalogue.products.size()) << "a product the catalogue does not have";
}

// From each shelf view's pose, at the angle the game gives it, on a portrait phone, every unit
// of the view's products is in front of the camera and inside the screen.
TEST_F(StoreTest, EachViewsCameraSeesItsShelfProducts) {
  // One camera is moved from view to view. A unit is judged by the position of its object, not by
  // its outline, so a product may pass with its edge cut off by the screen.
  engine::SceneObject& root = placeLevel();
  engine::SceneObject& eye = scene().create("Eye");
  eye.setTag("PrimaryCamera");
  auto& camera = eye.add<engine::Camera>();
  std::map<int32_t, int32_t> viewOf;
  for (const Product& p : content.catalogue.products) viewOf[p.itemID] = p.camID;
  const auto& screen = engine_.service<engine::Screen>();
  for (const View& view : content.layout.views) {
    if (!view.shelf) continue;
    eye.transform().setPosition(view.camera.position);
    eye.transform().lookAt(view.camera.target);
    // The game fixes the horizontal angle for each view, while the camera takes a vertical one, so
    // it has to be worked out anew for each view from the screen's aspect.
    camera.viewAngle = GameManager::CalcVertivalFOV(horizontalFov(view.camID), camera.aspect());
    int seen = 0;
    for (Item* item : items(root)) {
      if (viewOf[item->itemID] != view.camID) continue;
      const engine::Vec3 s = camera.worldToScreen(item->object().transform().position());
      // The depth must be checked too, as a point behind the camera can still project to
      // coordinates inside the screen.
      EXPECT_TRUE(s.x > 0.f && s.x < float(screen.width) && s.y > 0.f && s.y < float(screen.height) && s.z > 0.f)
          << view.name << ": " << item->object().name() << " at " << s.x << ", " << s.y << ", depth " << s.z;
      ++seen;
    }
    // Without this count a view whose camID matches no product would pass with nothing checked.
    EXPECT_GT(seen, 0) << view.name << " shows no products";
  }
}

// The zones are told apart by the tags of their trigger colliders, and each of the two tags must
// occur exactly once, as a doubled zone would report a product twice.
TEST_F(StoreTest, BoxHasItsZonesAndCloses) {
  engine::SceneObject& root = placeLevel();
  engine::AnimationPlayer& player = *root.get<LevelController>()->closeBox;
  engine::SceneObject& box = player.object();
  std::vector<std::string> tags;
  for (auto* c : box.findAllInChildren<engine::Collider>(true))
    if (c->trigger()) tags.push_back(c->object().tag());
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "Box"), 1);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "CheckInside"), 1);

  const engine::AnimationState* close = player.state("Close");
  ASSERT_NE(close, nullptr);
  ASSERT_FALSE(close->loop);
  std::vector<std::string> order;
  // Sorted as a copy, because the events need not be stored in time order and the player's own
  // state is still to be played below.
  std::vector<engine::AnimationEvent> events = close->events;
  std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  for (const auto& e : events) order.push_back(e.operation);
  EXPECT_EQ(order, (std::vector<std::string>{"PlayClose", "PlayTape", "PlayFinish"}));
  // An event timed after the end of a clip that does not loop would lie outside what is played.
  EXPECT_LE(events.back().time, close->length);
  EXPECT_FALSE(close->tracks.empty()) << "nothing folds";

  // Played, the flaps end folded flat over the opening.
  player.play("Close");
  player.advance(close->length);
  for (const char* hinge : {"HingeLeft", "HingeRight", "HingeNear", "HingeFar"}) {
    engine::SceneObject* h = box.findChild(hinge);
    ASSERT_NE(h, nullptr) << hinge;
    // The hinge's up axis shows where its flap points. A quarter turn about x or z lays it level,
    // for example at (1, 0, 0), so y is 0 and the absolute x and z add up to 1. A flap turned
    // level but askew by 45 degrees would give 0.71 + 0.71 = 1.41 and fail the second check. The
    // tolerance of 0.01 on y allows a little over half a degree.
    const engine::Vec3 up = h->transform().localRotation() * engine::Vec3(0.f, 1.f, 0.f);
    EXPECT_NEAR(up.y, 0.f, 0.01f) << hinge << " is not folded flat";
    EXPECT_NEAR(std::abs(up.x) + std::abs(up.z), 1.f, 0.01f) << hinge;
  }
}

}  // namespace

namespace {

// Whether the camera shows some of the unit or its dressing: a point of a grid over the unit's
// front face, or the centre of a piece of its dressing, on the screen.
bool UnitSeen(const engine::Camera& camera, const engine::Vec2 screen, const Shelf& shelf, const engine::SceneObject& dressing) {
  const auto onScreen = [&](engine::Vec3 p) {
    const engine::Vec3 s = camera.worldToScreen(p);
    return s.z > 0.f && s.x >= 0.f && s.x <= screen.x && s.y >= 0.f && s.y <= screen.y;
  };
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j)
      if (onScreen(shelf.position +
                   engine::Vec3(shelf.size.x * (float(i) / kSteps - 0.5f), shelf.size.y * float(j) / kSteps, shelf.size.z * 0.5f)))
        return true;
  for (const auto& part : dressing.children())
    if (onScreen(part->transform().position())) return true;
  return false;
}

// Whatever an order hides, a shelf looks stocked: stock cartons stand behind every slot, and none of the
// dressing is something a finger can press or pick. It is there wherever a camera sees the
// shelf (its own view; the menu's, which sees its neighbours at the screen's edges) and not for
// shelves far along the aisle.
TEST_F(StoreTest, EverySlotIsDressedWithThingsThatCannotBePicked) {
  engine::SceneObject& root = placeLevel();
  const engine::SceneObject* shelves = root.findChild("Shelves");
  ASSERT_NE(shelves, nullptr);
  engine::SceneObject& eye = scene().create("Camera");
  eye.setTag("PrimaryCamera");
  auto& camera = eye.add<engine::Camera>();
  const auto look = [&](const CameraPose& pose, int32_t camID, engine::Vec3 shift) {
    eye.transform().setPosition(pose.position + shift);
    eye.transform().lookAt(pose.target + shift);
    camera.viewAngle = GameManager::CalcVertivalFOV(horizontalFov(camID), camera.aspect());
    frame();
  };
  std::vector<std::pair<const View*, engine::SceneObject*>> units;  // each unit with its view
  for (const auto& unit : shelves->children()) {
    const View* view = nullptr;
    for (const View& v : content.layout.views)
      if (v.shelf && glm::distance(v.shelf->position, unit->transform().position()) < 1e-3f) view = &v;
    ASSERT_NE(view, nullptr) << unit->name();
    units.emplace_back(view, unit.get());
    const engine::SceneObject* dressing = unit->findChild("Dressing");
    ASSERT_NE(dressing, nullptr) << unit->name();
    // Together the cartons of a row span the row behind its slots.
    std::map<int, float> spanned;  // row's height (cm) -> carton width
    for (const auto& part : dressing->children())
      if (part->name().starts_with("Stock"))
        spanned[int(std::lround(part->transform().localPosition().y * 100.f))] += part->transform().localScale().x;
    EXPECT_EQ(spanned.size(), view->shelf->rows.size()) << unit->name() << ": a row without stock behind it";
    for (const auto& [row, width] : spanned) EXPECT_GT(width, view->shelf->size.x * 0.9f) << unit->name() << ", row at " << row;
    EXPECT_TRUE(dressing->findAllInChildren<engine::Collider>(true).empty()) << unit->name() << ": its dressing can be pressed";
    EXPECT_TRUE(dressing->findAllInChildren<Item>(true).empty()) << unit->name() << ": its dressing can be picked";

    look(view->camera, view->camID, engine::Vec3(0.f));
    EXPECT_TRUE(dressing->activeInScene()) << unit->name() << " seen from its own view";
    look(view->camera, view->camID, engine::Vec3(10.f, 0.f, 0.f));
    EXPECT_FALSE(dressing->activeInScene()) << unit->name() << " from far along the aisle";
  }
  EXPECT_EQ(units.size(), 12u);

  // From the menu and from every view: whatever of a unit shows has its dressing, the
  // neighbours at the screen's edges and their posters on the wall too.
  const auto& screen = engine_.service<engine::Screen>();
  const engine::Vec2 screenSize{float(screen.width), float(screen.height)};
  std::vector<std::pair<const CameraPose*, int32_t>> poses{{&content.layout.menuCamera, 0}};
  for (const View& v : content.layout.views) poses.emplace_back(&v.camera, v.camID);
  int neighboursSeen = 0;
  for (const auto& [pose, camID] : poses) {
    look(*pose, camID, engine::Vec3(0.f));
    for (const auto& [view, unit] : units) {
      const engine::SceneObject& dressing = *unit->findChild("Dressing");
      if (!UnitSeen(camera, screenSize, *view->shelf, dressing)) continue;
      neighboursSeen += view->camID != camID;
      EXPECT_TRUE(dressing.activeInScene()) << view->name << " seen from view " << camID << " without its dressing";
    }
  }
  EXPECT_GT(neighboursSeen, 12) << "the views show their neighbours";
}

}  // namespace
