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
  for (size_t i = 0; i < steps.size(); ++i) {
    auto changes = contacts.update(steps[i].now);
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
  TriggerContacts contacts;
  contacts.update({TriggerContacts::key(1, 2), TriggerContacts::key(3, 4)});
  contacts.forget(2);
  EXPECT_TRUE(contacts.update({TriggerContacts::key(3, 4)}).ended.empty());
  EXPECT_EQ(contacts.update({TriggerContacts::key(1, 2), TriggerContacts::key(3, 4)}).began,
            std::vector<TriggerContacts::Key>{TriggerContacts::key(1, 2)});
}

class TriggerTest : public PhysicsTest {
 protected:
  // A kinematic mover on the x axis and a zone tagged "Box" at the origin.
  TriggerTest() {
    zone.setTag("Box");
    zoneLog = &zone.addComponent<ContactLog>();
    body(mover, true);
    moverLog = &mover.addComponent<ContactLog>();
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
  mover.addComponent<Hider>().target = zone;
  zone.addComponent<Hider>().target = mover;
  moveTo(0);
  EXPECT_EQ(moverLog->events.size() + zoneLog->events.size(), 1u);
  EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(PhysicsTest, CollidersOfOneBodyOrOneObjectNeverPair) {
  auto& product = box("Product", {0, 0, 0}, {1, 1, 1});
  body(product, true);
  auto& log = product.addComponent<ContactLog>();
  trigger("Sensor", {0, 0, 0}, {2, 2, 2}, &product);  // a trigger below its own body

  auto& shelf = box("Shelf", {10, 0, 0}, {1, 1, 1});
  auto& own = shelf.addComponent<engine::BoxCollider>();
  own.setTrigger(true);
  auto& shelfLog = shelf.addComponent<ContactLog>();
  frames(5);
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(shelfLog.events.empty());
}

TEST_F(PhysicsTest, ATriggerSwitchedOnAtRunTimeStartsReporting) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
  auto& mover = box("Mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body(mover, true);
  auto& log = mover.addComponent<ContactLog>();
  frames(3);
  EXPECT_TRUE(log.events.empty());  // two fixed solids do not touch
  zone.getComponent<engine::Collider>()->setTrigger(true);
  frames(3);
  EXPECT_EQ(log.events, std::vector<std::string>{"enter Zone"});
  EXPECT_EQ(below({0, 5, 0}), "Mover");  // a trigger is not in the way of rays
}
