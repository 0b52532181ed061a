#include "engine/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/physics/chain_stamp.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/shape_pair_algorithms.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool samePose(Vec3 pa, Quat ra, Vec3 pb, Quat rb) {
  constexpr float kEps = 1e-6f;
  const Vec3 d = pa - pb;
  return glm::dot(d, d) < kEps * kEps && std::abs(std::abs(glm::dot(ra, rb)) - 1) < kEps;
}

// Collision groups: fixed colliders (kinematic bodies and colliders without a body) never
// test against each other; triggers test against everything.
enum Group : int { kDynamic = 1, kFixed = 2, kTrigger = 4 };
int maskOf(int group) {
  switch (group) {
    case kDynamic: return kDynamic | kFixed | kTrigger;
    case kFixed: return kDynamic | kTrigger;
    default: return kDynamic | kFixed | kTrigger;
  }
}

// What one Bullet collision object stands for.
enum class Role {
  Body,     // a PhysicsBody with its solid colliders
  Fixed,    // one solid collider with no PhysicsBody above it
  Trigger,  // one trigger collider
};

struct Part {
  Ref<Collider> collider;
  ChainStamp relative;  // the chain from the collider's object up to the member's owner
};

struct Member {
  int id = 0;
  Role role = Role::Fixed;
  Ref<Object> key;  // the PhysicsBody, or the collider of a Fixed or Trigger member
  Ref<PhysicsBody> physicsBody;
  Ref<SceneObject> owner;  // whose world pose the collision object follows
  int family = 0;          // members of one body share it; 0: none
  std::vector<Part> parts;
  bool partsBelow = false;  // some part sits on an object below the owner
  std::vector<Ref<Collider>> pending;  // the parts wanted, while membership is rebuilt
  ChainStamp ownerStamp{0, 0, false};
  Vec3 scale{1.f};
  // The pose the collision object was last given; Bullet itself moves only dynamic bodies.
  Vec3 position{0.f};
  Quat rotation = kIdentityRotation;
  bool needsRebuild = true;
  bool unclaimed = false;
  bool dynamic = false;
  bool woken = false;  // a body that only code moves, woken by a move in this step
  // Rebuilt together: the colliders behind the compound's children, in child order.
  std::vector<Ref<Collider>> children;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btRigidBody> body;

  Collider* childAt(int index) const {
    const size_t i = index < 0 ? 0 : size_t(index);
    return i < children.size() ? children[i].get() : nullptr;
  }
};

// Bodies of one family (a PhysicsBody and the triggers below it) never pair.
struct FamilyFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const int fa = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex2();
    const int fb = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex2();
    return fa == 0 || fa != fb;
  }
};

struct NearestHit final : btCollisionWorld::RayResultCallback {
  bool triggers = false;
  int child = 0;
  btVector3 normal{0, 0, 0};
  std::function<bool(const btCollisionObject*, int child)> passes;  // hits that do not count

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int hitChild = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    if (passes && passes(r.m_collisionObject, hitChild)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    child = hitChild;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

Vec3 absolute(Vec3 v) { return glm::abs(v); }

// The dynamics world, minus work that this engine's bodies never need.
// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, some 4 MB that
// are written through when the world is made. A scene here has a few hundred pairs at most;
// past the pools Bullet allocates each one on its own.
constexpr int kCollisionPoolSize = 512;

struct StepWorld final : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Bullet works out a kinematic body's velocity from how far it went since the last step.
  // Code moves kinematic bodies by teleporting them (no velocity imparted), so that velocity
  // is always zero and the work per body per step can go.
  void saveKinematicState(btScalar) override {}

  // Only dynamic bodies move during a step; bodies that code moves have their bounds
  // refreshed as they are placed.
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
    }
  }
};

}  // namespace

struct Physics::World {
  explicit World(Engine& e) : engine(e) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bounds stretched ahead of a moving object, by its own size: an object that code moves a
    // little every step then refits its broadphase entry, and searches the trees for new
    // pairs, every few dozen steps instead of every few.
    broadphase.setVelocityPrediction(2.f);
  }
  ~World() {
    for (auto& m : members) detach(*m);
  }

  // Pairs with a trigger on either side skip Bullet's contact points where an exact overlap
  // test exists (see overlap.h); the pairs found that way are kept here for the step's hooks.
  struct Dispatcher final : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
      setNearCallback(&nearCallback);
    }

    std::vector<TriggerContacts::Key> overlapping;  // by the exact tests, in the last pass
    bool dispatched = false;                        // a pass ran since the last delivery
    LeafOverlaps leaves;

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
      overlapping.clear();
      dispatched = true;
      btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }

    // Pairs with a trigger are tested whether or not they are awake: a body asleep in a zone
    // is still inside it.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
      auto& self = static_cast<Dispatcher&>(base);
      const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
      if (a->hasContactResponse() && b->hasContactResponse()) {
        defaultNearCallback(pair, base, info);
        return;
      }
      if (!self.leaves.find(*a, *b)) {
        self.contactPoints(pair, *a, *b, info);
        return;
      }
      const auto* ma = static_cast<const Member*>(a->getUserPointer());
      const auto* mb = static_cast<const Member*>(b->getUserPointer());
      if (!ma || !mb) return;
      for (auto [i, j] : self.leaves.pairs()) {
        const Collider* ca = ma->childAt(i);
        const Collider* cb = mb->childAt(j);
        if (ca && cb && ca->physicsId_ && cb->physicsId_)
          self.overlapping.push_back(TriggerContacts::key(ca->physicsId_, cb->physicsId_));
      }
    }

    // Bullet's narrow phase for a trigger pair, from scratch: points kept from earlier steps
    // would say a shape that went straight through is still inside, until the bounds part.
    void contactPoints(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b,
                       const btDispatcherInfo& info) {
      const btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
      const btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
      if (!pair.m_algorithm) pair.m_algorithm = findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
      if (!pair.m_algorithm) return;
      manifolds.resize(0);
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
      btManifoldResult result(&wa, &wb);
      pair.m_algorithm->processCollision(&wa, &wb, info, &result);
    }

    btManifoldArray manifolds;  // scratch
  };

  Engine& engine;
  ShapePairAlgorithms config{kCollisionPoolSize};
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
  FamilyFilter filter;

  struct Registered {
    Ref<Collider> collider;
    uint32_t id;
  };
  std::vector<Registered> colliders;  // enabled colliders, in the order they came
  std::vector<Ref<PhysicsBody>> rigidbodies;
  std::unordered_map<uint32_t, Ref<Collider>> colliderById;
  uint64_t departures = 0;  // grows whenever a collider leaves the world
  uint32_t nextColliderId = 1;

  std::vector<std::unique_ptr<Member>> members;
  std::unordered_map<const Object*, Member*> byKey;
  std::unordered_map<uint32_t, Member*> homeOf;  // collider id → the member holding it
  int nextMemberId = 1;
  bool topologyDirty = false;
  std::vector<Member*> woken;  // members with `woken` set; a detached one leaves at once
  TriggerContacts contacts;

  // --- membership ---------------------------------------------------------------------------

  void detach(Member& m) {
    if (m.woken) {
      std::erase(woken, &m);
      m.woken = false;
    }
    if (!m.body) return;
    world.removeRigidBody(m.body.get());
    m.body.reset();
    m.shapes.clear();
    m.children.clear();
  }

  Member& claim(std::unordered_map<const Object*, Member*>& previous, Object& key, Role role,
                SceneObject& owner) {
    Member* m = nullptr;
    if (auto it = previous.find(&key); it != previous.end() && it->second->key.get() == &key &&
                                       it->second->role == role) {
      m = it->second;
      previous.erase(it);
    } else {
      members.push_back(std::make_unique<Member>());
      m = members.back().get();
      m->id = nextMemberId++;
      m->role = role;
      m->key = Ref<Object>(&key);
      m->owner = Ref<SceneObject>(&owner);
    }
    m->unclaimed = false;
    m->pending.clear();
    byKey[&key] = m;
    return *m;
  }

  Member* nearestBody(const SceneObject& from) const {
    for (const SceneObject* o = &from; o; o = o->parent())
      for (PhysicsBody* rb : o->getAll<PhysicsBody>())
        if (auto it = byKey.find(rb); it != byKey.end() && it->second->role == Role::Body) return it->second;
    return nullptr;
  }

  void rebuildMembership() {
    topologyDirty = false;
    std::erase_if(rigidbodies, [](const Ref<PhysicsBody>& r) { return !r; });
    std::erase_if(colliders, [&](const Registered& r) {
      if (r.collider) return false;
      contacts.forget(r.id);  // destroyed without leaving the world first
      colliderById.erase(r.id);
      ++departures;
      return true;
    });

    auto previous = std::move(byKey);
    byKey.clear();
    for (auto& m : members) m->unclaimed = true;
    for (auto& ref : rigidbodies) {
      Member& m = claim(previous, *ref, Role::Body, ref->object());
      m.physicsBody = ref;
      setFamily(m, m.id);
    }
    homeOf.clear();
    // Colliders without a body form one family per object: they never pair with each other.
    std::unordered_map<const SceneObject*, int> objectFamily;
    for (auto& [ref, id] : colliders) {
      Collider& c = *ref;
      Member* body = nearestBody(c.object());
      Member* home = body;
      if (!body || c.trigger()) {
        home = &claim(previous, c, c.trigger() ? Role::Trigger : Role::Fixed, c.object());
        const int family = body ? body->id : objectFamily.try_emplace(&c.object(), home->id).first->second;
        setFamily(*home, family);
      }
      home->pending.push_back(ref);
      homeOf[id] = home;
    }

    for (auto& m : members) {
      if (m->unclaimed) {
        detach(*m);
        continue;
      }
      const bool same = std::equal(m->parts.begin(), m->parts.end(), m->pending.begin(), m->pending.end(),
                                   [](const Part& p, const Ref<Collider>& c) { return p.collider == c; });
      if (same) continue;
      m->parts.clear();
      m->partsBelow = false;
      SceneObject* owner = m->owner.get();
      for (auto& c : m->pending) {
        m->parts.push_back({c, owner ? stampChain(c->object(), owner) : ChainStamp{}});
        m->partsBelow |= &c->object() != owner;
      }
      m->needsRebuild = true;
    }
    std::erase_if(members, [](const std::unique_ptr<Member>& m) { return m->unclaimed; });
  }

  static void setFamily(Member& m, int family) {
    if (m.family != family) m.needsRebuild = true;
    m.family = family;
  }

  // --- keeping poses in step ------------------------------------------------------------------

  void sync() {
    // A move in the hierarchy found by the first pass may change membership: one more pass.
    for (int pass = 0; pass < 2; ++pass) {
      if (topologyDirty) rebuildMembership();
      for (auto& m : members) refresh(*m);
      if (!topologyDirty) break;
    }
  }

  void refresh(Member& m) {
    SceneObject* owner = m.owner.get();
    if (!owner) {
      topologyDirty = true;
      return;
    }
    const ChainStamp stamp = stampChain(*owner);
    if (stamp.links != m.ownerStamp.links) topologyDirty = true;
    const bool moved = stamp.pose != m.ownerStamp.pose;
    if (moved) {
      m.ownerStamp = stamp;
      const Vec3 scale = owner->transform().worldScale();
      if (scale != m.scale) {
        m.scale = scale;
        m.needsRebuild = true;
      }
    }
    // Parts on the owner itself need no look: they leave through Physics::remove, or die
    // with the owner, which the check above sees.
    if (m.partsBelow)
      for (Part& p : m.parts) {
        Collider* c = p.collider.get();
        if (!c) {
          topologyDirty = true;
          continue;
        }
        if (&c->object() == owner) continue;
        const ChainStamp relative = stampChain(c->object(), owner);
        if (!relative.reached || relative.links != p.relative.links) topologyDirty = true;
        if (relative != p.relative) {
          p.relative = relative;
          m.needsRebuild = true;
        }
      }
    if (m.needsRebuild)
      rebuild(m, *owner);
    else if (moved && m.body)
      place(m, *owner);
  }

  // Code moved the owner: the collision object jumps there (no velocity is imparted).
  void place(Member& m, const SceneObject& owner) {
    if (m.dynamic) {
      const btTransform& t = m.body->getWorldTransform();
      m.position = toVec(t.getOrigin());
      m.rotation = toQuat(t.getRotation());
    }
    const Vec3 position = owner.transform().position();
    const Quat rotation = owner.transform().rotation();
    if (samePose(position, rotation, m.position, m.rotation)) return;
    m.position = position;
    m.rotation = rotation;
    const btTransform pose(toBt(rotation), toBt(position));
    m.body->setWorldTransform(pose);
    m.body->setInterpolationWorldTransform(pose);
    wake(m);
    refreshBounds(*m.body);
  }

  // Bullet's own bounds update, done here directly for the common case of a single box that
  // code moves: the same bounds (the shape's, grown by the contact threshold) without the
  // general path's calls, which cost about as much as the rest of a placement.
  void refreshBounds(btRigidBody& body) {
    const btCollisionShape* shape = body.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !body.isStaticOrKinematicObject()) {
      world.updateSingleAabb(&body);
      return;
    }
    const auto& box = static_cast<const btBoxShape&>(*shape);
    btVector3 lo, hi;
    btTransformAabb(box.getHalfExtentsWithoutMargin(), box.getMargin(), body.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    broadphase.setAabb(body.getBroadphaseHandle(), lo - threshold, hi + threshold, &dispatcher);
  }

  // Awake for one step, a body that only code moves wakes the dynamic bodies it touches
  // (Bullet does that for kinematic bodies); then it goes back to sleep, or it would keep
  // everything resting on it awake for ever.
  void wake(Member& m) {
    m.body->activate(true);
    if (m.dynamic || m.woken) return;
    m.woken = true;
    woken.push_back(&m);
  }

  void settle() {
    for (Member* m : woken) {
      m->woken = false;
      m->body->setActivationState(ISLAND_SLEEPING);
    }
    woken.clear();
  }

  std::unique_ptr<btCollisionShape> makeShape(Member& m, const SceneObject& owner) {
    m.children.clear();
    std::vector<Collider*> live;
    for (Part& p : m.parts)
      if (Collider* c = p.collider.get()) live.push_back(c);
    if (live.empty()) return nullptr;
    if (live.size() == 1 && &live[0]->object() == &owner && live[0]->center() == Vec3(0.f)) {
      m.children.emplace_back(live[0]);
      return live[0]->makeShape(absolute(m.scale));
    }
    auto compound = std::make_unique<btCompoundShape>(true, int(live.size()));
    const Vec3 origin = owner.transform().position();
    const Quat toLocal = glm::inverse(owner.transform().rotation());
    for (Collider* c : live) {
      const Transform& t = c->object().transform();
      auto shape = c->makeShape(absolute(t.worldScale()));
      const Vec3 centre = toLocal * (t.localToWorld(c->center()) - origin);
      compound->addChildShape(btTransform(toBt(toLocal * t.rotation()), toBt(centre)), shape.get());
      m.shapes.push_back(std::move(shape));
      m.children.emplace_back(c);
    }
    return compound;
  }

  // Makes the collision object afresh: after a change of shape, scale, parts or mode.
  void rebuild(Member& m, const SceneObject& owner) {
    m.needsRebuild = false;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    const bool wasDynamic = m.body && m.dynamic;
    if (wasDynamic) {
      linear = m.body->getLinearVelocity();
      angular = m.body->getAngularVelocity();
    }
    detach(m);
    m.scale = owner.transform().worldScale();
    m.ownerStamp = stampChain(owner);
    auto shape = makeShape(m, owner);
    if (!shape) return;  // a body without solid colliders is not simulated

    PhysicsBody* rb = m.role == Role::Body ? m.physicsBody.get() : nullptr;
    m.dynamic = rb && !rb->kinematic() && rb->mass() > 0;
    if (rb && m.dynamic && !wasDynamic) {
      linear = toBt(rb->velocity_);
      angular = toBt(rb->angularVelocity_);
    }
    const btScalar mass = m.dynamic ? rb->mass() : 0;
    btVector3 inertia(0, 0, 0);
    if (m.dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    m.position = owner.transform().position();
    m.rotation = owner.transform().rotation();
    info.m_startWorldTransform = btTransform(toBt(m.rotation), toBt(m.position));
    info.m_angularDamping = 0.05f;
    m.body = std::make_unique<btRigidBody>(info);
    m.shapes.push_back(std::move(shape));

    btRigidBody& body = *m.body;
    int flags = body.getFlags();
    if (!m.dynamic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m.role == Role::Trigger)
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (m.dynamic && !rb->gravity()) flags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(flags);
    body.setUserPointer(&m);
    body.setUserIndex(m.id);
    body.setUserIndex2(m.family);
    const int group = m.role == Role::Trigger ? kTrigger : m.dynamic ? kDynamic : kFixed;
    world.addRigidBody(&body, group, maskOf(group));
    if (m.dynamic) {
      if (!rb->gravity()) body.setGravity(btVector3(0, 0, 0));
      body.setLinearVelocity(linear);
      body.setAngularVelocity(angular);
      // Fast small bodies must not pass through thin walls in one step.
      btVector3 centre;
      btScalar radius;
      body.getCollisionShape()->getBoundingSphere(centre, radius);
      body.setCcdMotionThreshold(radius * 0.5f);
      body.setCcdSweptSphereRadius(radius * 0.2f);
    }
    wake(m);
  }

  void writeBack() {
    for (auto& m : members) {
      if (!m->dynamic || !m->body || !m->body->isActive()) continue;
      SceneObject* owner = m->owner.get();
      if (!owner) continue;
      const btTransform& t = m->body->getWorldTransform();
      owner->transform().setPosition(toVec(t.getOrigin()));
      owner->transform().setRotation(toQuat(t.getRotation()));
      m->ownerStamp = stampChain(*owner);
    }
  }

  // --- triggers ------------------------------------------------------------------------------

  // The pairs with a trigger that overlap after this step's pass: the exact tests' findings
  // and the contact points of the rest.
  std::vector<TriggerContacts::Key>& touchingPairs() {
    std::vector<TriggerContacts::Key>& now = dispatcher.overlapping;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* a = pm->getBody0();
      const btCollisionObject* b = pm->getBody1();
      if (a->hasContactResponse() && b->hasContactResponse()) continue;
      const auto* ma = static_cast<const Member*>(a->getUserPointer());
      const auto* mb = static_cast<const Member*>(b->getUserPointer());
      if (!ma || !mb) continue;
      for (int j = 0; j < pm->getNumContacts(); ++j) {
        const btManifoldPoint& pt = pm->getContactPoint(j);
        if (pt.getDistance() >= 0) continue;
        const Collider* ca = ma->childAt(pt.m_index0);
        const Collider* cb = mb->childAt(pt.m_index1);
        if (ca && cb && ca->physicsId_ && cb->physicsId_)
          now.push_back(TriggerContacts::key(ca->physicsId_, cb->physicsId_));
      }
    }
    return now;
  }

  // A step that did not run the narrow phase (no time passed) changes no contact.
  void deliverTriggers() {
    if (!dispatcher.dispatched) return;
    dispatcher.dispatched = false;
    const auto& changes = contacts.update(touchingPairs());
    // Queued before any hook runs: a hook may run physics again, which reuses `changes`.
    const size_t from = outbox.size();
    for (auto k : changes.ended) outbox.push_back({k, false});
    for (auto k : changes.began) outbox.push_back({k, true});
    const size_t to = outbox.size();
    for (size_t i = from; i < to; ++i) deliver(outbox[i].key, outbox[i].enter);
    outbox.resize(from);
  }

  // Hooks waiting to run, and the components that hear each; a hook that starts a nested
  // delivery stacks its own entries above and takes them off when it is done.
  struct Delivery {
    TriggerContacts::Key key;
    bool enter;
  };
  std::vector<Delivery> outbox;
  std::vector<Ref<Component>> listeners;

  Ref<Collider> registered(uint32_t id) const {
    auto it = colliderById.find(id);
    return it == colliderById.end() ? Ref<Collider>() : it->second;
  }

  void deliver(TriggerContacts::Key k, bool enter) {
    const uint32_t ida = TriggerContacts::first(k), idb = TriggerContacts::second(k);
    notify(ida, idb, enter);
    notify(idb, ida, enter);
  }

  // The components of collider `self`'s object hear about `other`; an earlier hook may have
  // taken either out of the world meanwhile (they are looked up again only after a collider
  // has left it) or destroyed it.
  void notify(uint32_t self, uint32_t other, bool enter) {
    Ref<Collider> selfRef = registered(self), otherRef = registered(other);
    if (!selfRef || !otherRef) return;
    const size_t from = listeners.size();
    for (const auto& comp : selfRef->object().components()) listeners.emplace_back(comp.get());
    const size_t to = listeners.size();
    uint64_t seen = departures;
    for (size_t i = from; i < to; ++i) {
      Component* comp = listeners[i].get();
      if (departures != seen) {
        seen = departures;
        selfRef = registered(self);
        otherRef = registered(other);
      }
      Collider* o = otherRef.get();
      if (!selfRef || !o) break;
      if (!comp || !comp->running()) continue;
      guarded(enter ? "onTriggerEnter" : "onTriggerExit", [comp] { return comp->describe(); },
              [&] { enter ? comp->onTriggerEnter(*o) : comp->onTriggerExit(*o); });
    }
    listeners.resize(from);
  }

  // --- queries -------------------------------------------------------------------------------

  std::optional<RayHit> castRay(Vec3 origin, Vec3 direction, float maxDistance, bool triggers, bool forPress = false) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    const Vec3 dir = direction / length;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    NearestHit hit;
    hit.triggers = triggers;
    if (forPress)
      hit.passes = [](const btCollisionObject* o, int child) {
        const auto* m = static_cast<const Member*>(o->getUserPointer());
        const Collider* c = m ? m->childAt(child) : nullptr;
        return c && c->pressThrough();
      };
    world.rayTest(from, to, hit);
    if (!hit.hasHit()) return std::nullopt;
    const auto* m = static_cast<const Member*>(hit.m_collisionObject->getUserPointer());
    Collider* c = m ? m->childAt(hit.child) : nullptr;
    if (!c) return std::nullopt;
    RayHit out;
    out.collider = c;
    out.object = Ref<SceneObject>(&c->object());
    out.distance = hit.m_closestHitFraction * maxDistance;
    out.point = origin + dir * out.distance;
    out.normal = toVec(hit.normal.length2() > 0 ? hit.normal.normalized() : hit.normal);
    return out;
  }

  Member* memberOf(const PhysicsBody& rb) const {
    auto it = byKey.find(&rb);
    return it != byKey.end() && it->second->key.get() == &rb ? it->second : nullptr;
  }
};

// --- Physics --------------------------------------------------------------------------------

Physics::Physics(Engine& engine) : world_(std::make_unique<World>(engine)) {}
Physics::~Physics() = default;

void Physics::onFixedStep() {
  world_->sync();
  world_->world.stepSimulation(btScalar(world_->engine.time().fixedStep), 0);
  world_->settle();
  world_->writeBack();
  world_->deliverTriggers();
}

Vec3 Physics::gravity() const { return toVec(world_->world.getGravity()); }

void Physics::setGravity(Vec3 g) {
  world_->world.setGravity(toBt(g));
  for (auto& m : world_->members)
    if (m->body && m->dynamic && m->physicsBody && m->physicsBody->gravity()) {
      m->body->setGravity(toBt(g));
      m->body->activate(true);
    }
}

std::optional<RayHit> Physics::castPress(const Ray& ray, float maxDistance) {
  sync();
  return world_->castRay(ray.origin, ray.direction, maxDistance, false, true);
}

std::optional<RayHit> Physics::castRay(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
  sync();
  return world_->castRay(origin, direction, maxDistance, hitTriggers);
}

void Physics::sync() { world_->sync(); }

size_t Physics::objectCount() const { return size_t(world_->world.getNumCollisionObjects()); }

void Physics::add(Collider& c) {
  if (c.physicsId_) return;
  c.physicsId_ = world_->nextColliderId++;
  world_->colliders.push_back({Ref<Collider>(&c), c.physicsId_});
  world_->colliderById[c.physicsId_] = Ref<Collider>(&c);
  world_->topologyDirty = true;
}

void Physics::remove(Collider& c) {
  if (!c.physicsId_) return;
  const uint32_t id = c.physicsId_;
  c.physicsId_ = 0;
  std::erase_if(world_->colliders, [id](const World::Registered& r) { return r.id == id; });
  world_->colliderById.erase(id);
  ++world_->departures;
  world_->homeOf.erase(id);
  world_->contacts.forget(id);
  world_->topologyDirty = true;
}

void Physics::changed(Collider& c) {
  if (!c.physicsId_) return;
  if (auto it = world_->homeOf.find(c.physicsId_); it != world_->homeOf.end()) it->second->needsRebuild = true;
  world_->topologyDirty = true;  // a trigger switch moves the collider to another member
}

void Physics::add(PhysicsBody& rb) {
  auto& list = world_->rigidbodies;
  if (std::find(list.begin(), list.end(), Ref<PhysicsBody>(&rb)) != list.end()) return;
  list.emplace_back(&rb);
  world_->topologyDirty = true;
}

void Physics::remove(PhysicsBody& rb) {
  std::erase(world_->rigidbodies, Ref<PhysicsBody>(&rb));
  world_->topologyDirty = true;
}

void Physics::changed(PhysicsBody& rb) {
  if (Member* m = world_->memberOf(rb)) m->needsRebuild = true;
}

Vec3 Physics::velocity(const PhysicsBody& rb) const {
  if (const Member* m = world_->memberOf(rb); m && m->body && m->dynamic) return toVec(m->body->getLinearVelocity());
  return rb.kinematic_ ? Vec3(0.f) : rb.velocity_;
}

Vec3 Physics::angularVelocity(const PhysicsBody& rb) const {
  if (const Member* m = world_->memberOf(rb); m && m->body && m->dynamic) return toVec(m->body->getAngularVelocity());
  return rb.kinematic_ ? Vec3(0.f) : rb.angularVelocity_;
}

void Physics::setVelocity(PhysicsBody& rb, Vec3 linear, Vec3 angular) {
  if (Member* m = world_->memberOf(rb); m && m->body && m->dynamic) {
    m->body->setLinearVelocity(toBt(linear));
    m->body->setAngularVelocity(toBt(angular));
    m->body->activate(true);
  }
}

bool Physics::asleep(const PhysicsBody& rb) const {
  const Member* m = world_->memberOf(rb);
  return m && m->body && m->dynamic && m->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
