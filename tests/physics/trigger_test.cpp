// Trigger contacts: the pair bookkeeping, and hooks delivered to both sides once each.
#include <gtest/gtest.h>

#include "engine/physics/trigger_contacts.h"
#include "physics_fixture.h"

using engine::TriggerContacts;
using engine::Vec3;

TEST(TriggerContactsTest, ReportsEachBeginningAndEndOnce) {
  using K = TriggerContacts::Key;
  const K ab = TriggerContacts::key(1, 2), ac = TriggerContacts::key(3, 1), bc = TriggerContacts::key(2, 3);
  EXPECT_EQ(TriggerContacts::key(2, 1), ab);

  struct Step {
    std::vector<K> now;
    std::vector<K> began, ended;
  };
  const std::vector<Step> steps = {
      {{ab, ab, ac}, {ab, ac}, {}},  // repeats count once
      {{ac, ab}, {}, {}},            // order does not matter
      {{ac, bc}, {bc}, {ab}},
      {{}, {}, {ac, bc}},
      {{ab}, {ab}, {}},
  };
  TriggerContacts contacts;
  std::vector<K> now;
  for (size_t i = 0; i < steps.size(); ++i) {
    now.insert(now.end(), steps[i].now.begin(), steps[i].now.end());
    auto changes = contacts.update(now);
    EXPECT_TRUE(now.empty()) << "step " << i;
    std::sort(changes.began.begin(), changes.began.end());
    std::sort(changes.ended.begin(), changes.ended.end());
    auto began = steps[i].began, ended = steps[i].ended;
    std::sort(began.begin(), began.end());
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(changes.began, began) << "step " << i;
    EXPECT_EQ(changes.ended, ended) << "step " << i;
  }
}

TEST(TriggerContactsTest, ForgottenPairsEndSilentlyAndCanBeginAgain) {
  using K = TriggerContacts::Key;
  TriggerContacts contacts;
  std::vector<K> now{TriggerContacts::key(1, 2), TriggerContacts::key(3, 4)};
  contacts.update(now);
  contacts.forget(2);
  now = {TriggerContacts::key(3, 4)};
  EXPECT_TRUE(contacts.update(now).ended.empty());
  now = {TriggerContacts::key(1, 2), TriggerContacts::key(3, 4)};
  EXPECT_EQ(contacts.update(now).began, std::vector<K>{TriggerContacts::key(1, 2)});
}

class TriggerTest : public PhysicsTest {
 protected:
  // A kinematic mover on the x axis and a zone tagged "Box" at the origin.
  TriggerTest() {
    zone.setTag("Box");
    zoneLog = &zone.add<ContactLog>();
    body(mover, true);
    moverLog = &mover.add<ContactLog>();
  }
  void moveTo(float x) {
    mover.transform().setPosition({x, 0, 0});
    frames(3);
  }

  engine::SceneObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
  engine::SceneObject& mover = box("Mover", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
  ContactLog* zoneLog = nullptr;
  ContactLog* moverLog = nullptr;
};

TEST_F(TriggerTest, BothSidesHearEnterAndExitOnceEach) {
  for (float x = -5; x <= 5; x += 0.25f) moveTo(x);
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Mover", "exit Mover"}));
}

TEST_F(TriggerTest, StayingInsideDoesNotRepeatTheEnter) {
  moveTo(0);
  for (float x = -0.5f; x <= 0.5f; x += 0.1f) moveTo(x);
  frames(200);  // long enough for both to fall asleep
  EXPECT_EQ(moverLog->events, std::vector<std::string>{"enter Zone"});
  moveTo(5);
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, AMovingZoneFindsAStillBody) {
  moveTo(4);
  frames(200);
  zone.transform().setPosition({4, 0, 0});
  frames(3);
  EXPECT_EQ(moverLog->events, std::vector<std::string>{"enter Zone"});
}

TEST_F(TriggerTest, LeavingTheWorldEndsContactsWithoutExitAndComingBackEntersAgain) {
  moveTo(0);
  mover.setActive(false);
  frames(3);
  mover.setActive(true);
  frames(3);
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Zone", "enter Zone"}));
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Mover", "enter Mover"}));

  scene().destroy(mover);
  frames(3);
  EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST_F(TriggerTest, AHookThatDeactivatesTheOtherSideStopsItsDelivery) {
  struct Hider final : engine::Cloneable<Hider> {
    engine::Ref<engine::SceneObject> target;
    void onTriggerEnter(engine::Collider&) override { target->setActive(false); }
  };
  // Whichever side hears first hides the other, whose hooks then do not run.
  mover.add<Hider>().target = zone;
  zone.add<Hider>().target = mover;
  moveTo(0);
  EXPECT_EQ(moverLog->events.size() + zoneLog->events.size(), 1u);
  EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(PhysicsTest, CollidersOfOneBodyOrOneObjectNeverPair) {
  auto& product = box("Product", {0, 0, 0}, {1, 1, 1});
  body(product, true);
  auto& log = product.add<ContactLog>();
  trigger("Sensor", {0, 0, 0}, {2, 2, 2}, &product);  // a trigger below its own body

  auto& shelf = box("Shelf", {10, 0, 0}, {1, 1, 1});
  auto& own = shelf.add<engine::BoxCollider>();
  own.setTrigger(true);
  auto& shelfLog = shelf.add<ContactLog>();
  frames(5);
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(shelfLog.events.empty());
}

TEST_F(PhysicsTest, ATriggerSwitchedOnAtRunTimeStartsReporting) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
  auto& mover = box("Mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body(mover, true);
  auto& log = mover.add<ContactLog>();
  frames(3);
  EXPECT_TRUE(log.events.empty());  // two fixed solids do not touch
  zone.get<engine::Collider>()->setTrigger(true);
  frames(3);
  EXPECT_EQ(log.events, std::vector<std::string>{"enter Zone"});
  EXPECT_EQ(below({0, 5, 0}), "Mover");  // a trigger is not in the way of rays
}

namespace {

// Notes where the mover stood when the zone heard of each contact.
class ZoneWatch final : public engine::Cloneable<ZoneWatch> {
 public:
  const engine::SceneObject* mover = nullptr;
  std::vector<std::pair<std::string, float>> enters, exits;
  void onTriggerEnter(engine::Collider& other) override { enters.emplace_back(other.name(), x()); }
  void onTriggerExit(engine::Collider& other) override { exits.emplace_back(other.name(), x()); }

 private:
  float x() const { return mover->transform().position().x; }
};

}  // namespace

TEST_F(PhysicsTest, EveryShapeEntersAndLeavesAZoneWhereItsSurfaceCrossesTheZones) {
  enum class Shape { Box, TurnedBox, OffsetBox, ChildOfBody, Sphere, Cylinder, BoxPastSphereZone };
  struct Case {
    const char* name;
    Shape shape;
    float enterAt, exitAt;  // the mover's x, sweeping from -3 to 3 at y 0
    float tolerance = 0.021f;  // one sweep step
  };
  constexpr float kStep = 0.02f;
  const Case cases[] = {
      {"Box", Shape::Box, -1.25f, 1.25f},
      {"TurnedBox", Shape::TurnedBox, -1.3536f, 1.3536f},
      {"OffsetBox", Shape::OffsetBox, -1.75f, 0.75f},
      {"Basket", Shape::ChildOfBody, -1.75f, 0.75f},
      {"Ball", Shape::Sphere, -1.25f, 1.25f},
      {"Can", Shape::Cylinder, -1.25f, 1.25f},  // left to Bullet's narrow phase
      // Passing 0.9 above a ball-shaped zone's centre: the box's lower edge grazes it.
      {"High", Shape::BoxPastSphereZone, -0.988f, 0.988f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& zone = scene().create("Zone");
    if (c.shape == Shape::BoxPastSphereZone) {
      zone.add<engine::SphereCollider>().setRadius(1);
    } else {
      zone.add<engine::BoxCollider>().setSize({2, 2, 2});
    }
    zone.get<engine::Collider>()->setTrigger(true);
    auto& watch = zone.add<ZoneWatch>();

    engine::SceneObject& mover = scene().create(c.name);
    watch.mover = &mover;
    body(mover, true);
    const float y = c.shape == Shape::BoxPastSphereZone ? 0.9f : 0.f;
    switch (c.shape) {
      case Shape::Box:
      case Shape::TurnedBox:
      case Shape::BoxPastSphereZone: mover.add<engine::BoxCollider>().setSize(Vec3(0.5f)); break;
      case Shape::OffsetBox: {
        auto& collider = mover.add<engine::BoxCollider>();
        collider.setSize(Vec3(0.5f));
        collider.setCenter({0.5f, 0, 0});
        break;
      }
      case Shape::ChildOfBody: {
        mover.setName("Cart");
        box("Basket", {0, 0, 0}, Vec3(0.5f), &mover).transform().setLocalPosition({0.5f, 0, 0});
        break;
      }
      case Shape::Sphere: mover.add<engine::SphereCollider>().setRadius(0.25f); break;
      case Shape::Cylinder: {
        auto& collider = mover.add<engine::CylinderCollider>();
        collider.setRadius(0.25f);
        collider.setHeight(1);
        break;
      }
    }
    if (c.shape == Shape::TurnedBox) mover.transform().setWorldAngles({0, 45, 0});

    // Two frames per place: at least one fixed step sees each.
    for (int i = 0; i <= 300; ++i) {
      mover.transform().setPosition({-3 + float(i) * kStep, y, 0});
      frames(2);
    }
    ASSERT_EQ(watch.enters.size(), 1u);
    ASSERT_EQ(watch.exits.size(), 1u);
    const char* heard = c.shape == Shape::ChildOfBody ? "Basket" : c.name;
    EXPECT_EQ(watch.enters[0].first, heard);
    EXPECT_EQ(watch.exits[0].first, heard);
    // The first place past the crossing, so at most one step beyond it.
    EXPECT_NEAR(watch.enters[0].second, c.enterAt + kStep / 2, c.tolerance);
    EXPECT_NEAR(watch.exits[0].second, c.exitAt + kStep / 2, c.tolerance);
    scene().destroy(zone);
    scene().destroy(mover);
    frames(1);
  }
}

TEST_F(PhysicsTest, ZonesAndBodiesThatOnlyTheirParentsMoveStillMeet) {
  auto& truck = scene().create("Truck");
  auto& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2}, &truck);
  auto& zoneLog = zone.add<ContactLog>();
  auto& shelf = scene().create("Shelf");
  shelf.transform().setPosition({8, 0, 0});
  auto& product = box("Product", {8, 0, 0}, Vec3(0.5f), &shelf);
  body(product, true);
  frames(200);  // long enough for everything to fall asleep
  EXPECT_TRUE(zoneLog.events.empty());

  truck.transform().setPosition({8, 0, 0});  // the zone comes to the product
  frames(3);
  EXPECT_EQ(zoneLog.events, std::vector<std::string>{"enter Product"});
  truck.transform().setPosition({0, 0, 0});
  frames(3);
  EXPECT_EQ(zoneLog.events.size(), 2u);

  auto& dock = scene().create("Dock");
  dock.transform().setPosition({-8, 0, 0});
  frames(200);
  shelf.attachTo(&dock, false);  // the product comes to the zone: its shelf, local 8, lands at 0
  frames(3);
  EXPECT_EQ(zoneLog.events.size(), 3u);
  frames(200);
  shelf.attachTo(&truck);  // now both ride the truck: no contact begins or ends
  truck.transform().setPosition({30, 0, 0});
  frames(3);
  EXPECT_EQ(zoneLog.events.size(), 3u);
  dock.transform().setPosition({-20, 0, 0});
  shelf.attachTo(&dock, false);
  frames(3);
  EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Product", "exit Product", "enter Product", "exit Product"}));
}

TEST_F(TriggerTest, HooksMayChangeTheWorldAndStepItAgainWhileContactsAreDelivered) {
  // The mover enters two zones in one step. Its first hook adds a listener to itself, builds
  // a third zone around itself, queries a ray, then moves out and steps the physics again:
  // the exits come from that nested step, and the outer delivery goes on unharmed.
  struct Meddler final : engine::Cloneable<Meddler> {
    engine::Engine* engine = nullptr;
    bool done = false;
    void onTriggerEnter(engine::Collider&) override {
      if (done) return;
      done = true;
      auto& self = object();
      self.add<ContactLog>();
      auto& third = self.scene()->create("Third");
      third.transform().setPosition(self.transform().position());
      auto& c = third.add<engine::BoxCollider>();
      c.setTrigger(true);
      auto& physics = engine->service<engine::Physics>();
      physics.castRay({0, 5, 0}, {0, -1, 0});
      self.transform().setPosition({-5, 0, 0});
      physics.onFixedStep();
    }
  };
  auto& second = trigger("Second", {0.5f, 0, 0}, {2, 2, 2});
  (void)second;
  auto& meddler = mover.add<Meddler>();
  meddler.engine = &engine_;
  moveTo(0);
  frames(3);
  auto count = [](const std::vector<std::string>& events, const std::string& e) {
    return std::count(events.begin(), events.end(), e);
  };
  EXPECT_EQ(count(moverLog->events, "enter Zone"), 1);
  EXPECT_EQ(count(moverLog->events, "enter Second"), 1);
  EXPECT_EQ(count(moverLog->events, "exit Zone"), 1);
  EXPECT_EQ(count(moverLog->events, "exit Second"), 1);
  EXPECT_TRUE(engine::Log::entries().empty());
}
