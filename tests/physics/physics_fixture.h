#pragma once
// A fresh engine with a quiet log, and small builders for bodies, colliders and a listener
// that records trigger contacts.
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/scene_object.h"
#include "testkit/fresh_engine_test.h"

// Records trigger hooks as "enter <other object name>" / "exit <other object name>".
class ContactLog final : public engine::Cloneable<ContactLog> {
 public:
  std::vector<std::string> events;
  void onTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.name()); }
  void onTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.name()); }
};

class PhysicsTest : public FreshEngineTest {
 protected:
  engine::Physics& physics() { return engine_.service<engine::Physics>(); }
  // Frames at 60 per second; fixed steps come every 0.02 s of them.
  void frames(int n) { engine_.frames(n); }
  void seconds(double s) { engine_.advance(s); }

  engine::SceneObject& box(const std::string& name, engine::Vec3 at, engine::Vec3 size,
                           engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = scene().create(name, parent);
    o.transform().setPosition(at);
    o.add<engine::BoxCollider>().setSize(size);
    return o;
  }
  engine::SceneObject& trigger(const std::string& name, engine::Vec3 at, engine::Vec3 size,
                               engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = scene().create(name, parent);
    o.transform().setPosition(at);
    auto& c = o.add<engine::BoxCollider>();
    c.setSize(size);
    c.setTrigger(true);
    return o;
  }
  engine::PhysicsBody& body(engine::SceneObject& o, bool kinematic) {
    auto& rb = o.add<engine::PhysicsBody>();
    rb.setKinematic(kinematic);
    return rb;
  }
  // The name of the nearest solid object straight down from `from`, or "" for none.
  std::string below(engine::Vec3 from) {
    auto hit = physics().castRay(from, {0, -1, 0});
    return hit ? hit->object->name() : "";
  }
};
