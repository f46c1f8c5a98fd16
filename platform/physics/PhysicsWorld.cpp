#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsController.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SteppedPose.h"
#include "platform/physics/TriggerTracker.h"

namespace platform {

struct BodyEntry;

// What the world keeps for a collider that takes part.
struct ColliderEntry {
  Collider* collider = nullptr;
  std::size_t index = 0;  // place in Impl::colliders
  // A body may use this shape too, so it is replaced only while both the collider and that body
  // are out of the world.
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;  // its own Bullet object, in the world unless it is a body's shape
  bool inWorld = false;
  BodyEntry* shapeOf = nullptr;         // the body whose shape it is
  const BodyEntry* attached = nullptr;  // the body it moves with (on its object or above): no pairs with it
  Vector3 builtScale{0.0f};             // the object's scale that the shape was built for
  std::uint64_t stamp = 0;              // transform stamp when it was last placed
  // Starts true, so the first rebuild makes the shape and decides how the collider enters the
  // world.
  bool dirty = true;
};

struct BodyEntry {
  RigidBody* body = nullptr;
  std::size_t index = 0;  // place in Impl::bodies
  std::unique_ptr<btRigidBody> rigid;
  ColliderEntry* shape = nullptr;
  Vector3 offset{0.0f};  // the shape's centre from the object's origin, scaled, before rotation
  bool inWorld = false;
  bool moved = false;  // placed by a move this step: its object follows even when kinematic
  SteppedPose drawn;   // where its object is drawn between steps
  std::uint64_t stamp = 0;
  bool dirty = true;
};

namespace {

// Shapes never get thinner than this, so a zero size stays a valid (tiny) shape.
constexpr float kThinnest = 1e-4f;
// Bullet's usual margin; boxes smaller than a few margins get a smaller one.
constexpr float kBoxMargin = 0.04f;
// A ray never reaches farther than this (an endless ray is cut here).
constexpr float kLongestRay = 1e5f;
// A contact at most this far apart still holds a body up.
constexpr float kGroundSkin = 0.02f;
// The broad phase files new static colliders into its tree of resting ones, one by one, over its
// next two passes (one a step); only then is that tree worth balancing.
constexpr int kPassesUntilFiled = 2;

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// Bullet's constructor takes w last, this one takes it first.
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// For a body this is the entry of the collider that serves as its shape. A body without one has a
// null pointer, and callers pass over it.
ColliderEntry* EntryOf(const btCollisionObject* object) {
  return static_cast<ColliderEntry*>(object->getUserPointer());
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& shape, const Vector3& scale) {
  // A negative scale mirrors, which leaves these symmetric shapes as they are, so only the size
  // counts.
  const Vector3 s = glm::abs(scale);
  const Vector3 d = glm::abs(shape.dimensions);
  switch (shape.kind) {
    case Collider::ShapeKind::Box: {
      const Vector3 half = glm::max(d * s * 0.5f, Vector3(kThinnest));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // A smallest half size of 0.5 keeps the margin at 0.04, since a quarter would be 0.125; a
      // half size of 0.1 gets 0.025.
      box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case Collider::ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(d.x * std::max({s.x, s.y, s.z}), kThinnest));
    case Collider::ShapeKind::Capsule: {
      const float radius = std::max(d.x * std::max(s.x, s.z), kThinnest);
      const float height = d.y * s.y;
      // Bullet's height is only the straight part between the cap centres: radius 0.5 and height 2
      // give 1, and a height of 0.8 gives 0, a ball.
      return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
    }
  }
  return nullptr;
}

// Pairs worth a narrow-phase test: a trigger volume against anything, or a simulated body against
// anything solid; never two parts that move with the same body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const ColliderEntry* e0 = EntryOf(o0);
    const ColliderEntry* e1 = EntryOf(o1);
    if (!e0 || !e1) return false;
    // Two null values must not count as a match, or colliders without a body would make no pairs
    // with each other.
    if (e0->attached && e0->attached == e1->attached) return false;
    // This has to come before the test below: trigger volumes are static objects here, and their
    // pairs with other static colliders would be dropped.
    if (e0->collider->IsTrigger() || e1->collider->IsTrigger()) return true;
    return !o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject();
  }
};

// The broad phase has chosen the pairs already; sleeping static colliders still meet triggers.
class PairDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
};

class RayFilter final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayFilter(const btVector3& from, const btVector3& to, LayerMask layers, bool hitTriggers)
      : ClosestRayResultCallback(from, to), layers_(layers), hitTriggers_(hitTriggers) {}

  // Bullet asks this before it tests the shape, so a collider that is filtered out cannot hide one
  // behind it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!entry) return false;
    if (entry->collider->IsTrigger() && !hitTriggers_) return false;
    return entry->collider->Owner().InLayerMask(layers_);
  }

 private:
  LayerMask layers_;
  bool hitTriggers_;
};

// Bullet keeps contact points for shapes that are close but still apart, so a manifold with points
// does not prove an overlap; a negative distance does.
bool Penetrating(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
  }
  return false;
}

// Erases in constant time by moving the last entry into the gap and correcting its index, so the
// list's order is not kept. The entry is destroyed here, and callers must not use it afterwards.
template <class Entry>
void EraseEntry(std::vector<std::unique_ptr<Entry>>& list, Entry& entry) {
  const std::size_t index = entry.index;
  std::swap(list[index], list.back());
  list[index]->index = index;
  list.pop_back();
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only bodies get their bounds refreshed by Bullet; colliders are refreshed when they move.
    world.setForceUpdateAllAabbs(false);
    // Replaces Bullet's group and mask test, which is why objects are added with the default
    // filter values.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
  // The entry lists are declared after the world and so destroyed before it; the world's own
  // destructor would otherwise walk over freed objects.
  ~Impl() {
    for (auto& b : bodies) TakeOut(*b);
    for (auto& c : colliders) TakeOut(*c);
  }

  void TakeOut(BodyEntry& b) {
    if (b.inWorld) world.removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
  void TakeOut(ColliderEntry& c) {
    if (c.inWorld) world.removeCollisionObject(&c.object);
    c.inWorld = false;
  }

  // --- changes, gathered and applied before the next step or query ---

  void MarkObject(const SceneObject& object) {
    // Colliders and body of an object are marked together: a change may give the body another
    // shape, and the body has to be out of the world while its shape is replaced.
    for (const auto& component : object.Components()) {
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->entry_) c->entry_->dirty = true;
      if (auto* b = dynamic_cast<RigidBody*>(component.get()); b && b->entry_) b->entry_->dirty = true;
    }
    anyDirty = true;
  }
  // For a body that joins or leaves: colliders further down may now move with a different body.
  void MarkSubtree(const SceneObject& object) {
    MarkObject(object);
    for (const Transform* child : object.GetTransform().Children()) MarkSubtree(child->Owner());
  }

  void Sync() {
    // Poses come first, because they can uncover a new scale or parent and mark the object for the
    // rebuild that follows.
    SyncPoses();
    Rebuild();
  }

  // Objects moved by code since they were last placed are placed again (a teleport).
  void SyncPoses() {
    // The stamp covers all transforms, so an unchanged value spares the walk through both lists.
    if (Transform::ChangeStamp() == syncedStamp) return;
    for (auto& c : colliders) {
      // Entries outside the world are either a body's shape, which the body places, or still
      // waiting for the rebuild.
      if (c->inWorld && c->collider->OwnTransform().ChangedSince(c->stamp)) PlaceOrMark(*c);
    }
    for (auto& b : bodies) {
      if (b->inWorld && b->body->OwnTransform().ChangedSince(b->stamp)) PlaceOrMark(*b);
    }
    syncedStamp = Transform::ChangeStamp();
  }

  void PlaceOrMark(ColliderEntry& c) {
    const SceneObject& owner = c.collider->Owner();
    // A new scale needs a new shape, and a new parent may bring another body to move with, which
    // decides the pairs. Otherwise moving the object is enough.
    if (owner.GetTransform().LossyScale() != c.builtScale || FindAttached(owner) != c.attached) {
      MarkObject(owner);
    } else {
      Place(c);
    }
  }
  void PlaceOrMark(BodyEntry& b) {
    if (b.shape && b.body->OwnTransform().LossyScale() != b.shape->builtScale) {
      MarkObject(b.body->Owner());
    } else {
      Place(b);
      // Otherwise a kinematic body would seem to have travelled here within one step, and Bullet
      // would give it the velocity of that journey.
      b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
      // Refreshed now so that a ray query before the next step meets the body in its new place.
      world.updateSingleAabb(b.rigid.get());
    }
  }

  // Finds the nearest body from the object itself upwards. A body that is not in the physics is
  // passed over, and the search goes on above it.
  static const BodyEntry* FindAttached(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
      if (const RigidBody* body = t->Owner().Find<RigidBody>(); body && body->entry_) return body->entry_;
    }
    return nullptr;
  }

  void Place(ColliderEntry& c) {
    const Transform& t = c.collider->OwnTransform();
    c.object.setWorldTransform(btTransform(ToBullet(t.Rotation()), ToBullet(t.TransformPoint(c.collider->Center()))));
    if (c.inWorld) world.updateSingleAabb(&c.object);
    c.stamp = Transform::ChangeStamp();
  }

  void Place(BodyEntry& b) {
    const Transform& t = b.body->OwnTransform();
    // Bullet's pose is that of the shape's centre, not of the object's origin. Scale 2 and centre
    // (0, 1, 0) give an offset of (0, 2, 0), so an unrotated object at height 5 has its body at 7;
    // FollowSimulation subtracts the same offset.
    b.offset = b.shape ? t.LossyScale() * b.shape->collider->Center() : Vector3(0.0f);
    const Quaternion rotation = t.Rotation();
    b.rigid->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(t.Position() + rotation * b.offset)));
    b.stamp = Transform::ChangeStamp();
  }

  // Every object with a change is taken out of the world whole and put back: its body picks its
  // shape again, its colliders are rebuilt for their current size, scale and flags.
  void Rebuild() {
    if (!anyDirty) return;
    anyDirty = false;
    for (auto& b : bodies) {
      if (!b->dirty) continue;
      TakeOut(*b);
      if (b->shape) b->shape->shapeOf = nullptr;
      b->shape = nullptr;
    }
    for (auto& c : colliders) {
      if (!c->dirty) continue;
      TakeOut(*c);
      c->shape = MakeShape(c->collider->GetShape(), c->collider->OwnTransform().LossyScale());
      c->builtScale = c->collider->OwnTransform().LossyScale();
      c->attached = FindAttached(c->collider->Owner());
    }
    for (auto& b : bodies) {
      if (b->dirty) PutBack(*b);
    }
    std::size_t putBack = 0;
    for (auto& c : colliders) {
      if (c->dirty && !c->shapeOf) {
        PutBack(*c);
        ++putBack;
      }
      c->dirty = false;
    }
    // A level just built, or a big part of it changed: rays search a balanced tree once Bullet
    // has filed the colliders, instead of one grown by single insertions.
    if (putBack > 0 && putBack * 4 >= colliders.size()) passesUntilBalance = kPassesUntilFiled;
  }

  void BalanceWhenFiled() {
    if (passesUntilBalance == 0 || --passesUntilBalance > 0) return;
    broadphase.optimize();
  }

  static ColliderEntry* ChooseShape(const RigidBody& body) {
    for (const auto& component : body.Owner().Components()) {
      auto* c = dynamic_cast<Collider*>(component.get());
      // A collider without an entry is switched off or not yet joined, and a trigger cannot give a
      // body its solid form.
      if (c && c->entry_ && !c->IsTrigger()) return c->entry_;
    }
    return nullptr;
  }

  void PutBack(BodyEntry& b) {
    b.dirty = false;
    b.shape = ChooseShape(*b.body);
    // The Bullet body is kept through rebuilds, so a simulated body that changes shape, as when
    // crouching, keeps its velocity.
    btRigidBody& rigid = *b.rigid;
    // Bullet needs some shape on every body; this one collides with nothing.
    btCollisionShape* shape = &emptyShape;
    if (b.shape) {
      b.shape->shapeOf = &b;
      shape = b.shape->shape.get();
    }
    rigid.setCollisionShape(shape);
    rigid.setUserPointer(b.shape);

    const RigidBody& body = *b.body;
    const bool kinematic = body.IsKinematic();
    rigid.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Bullet takes zero mass as immovable, so a simulated body gets at least 0.001 even when its
    // mass is set to zero.
    const float mass = kinematic ? 0.0f : std::max(body.Mass(), 1e-3f);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // The empty shape has no inertia to compute; the zero that remains keeps such a body from
    // being turned by forces.
    if (!kinematic && b.shape) shape->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    rigid.setAngularFactor(body.rotationLocked_ ? 0.0f : 1.0f);
    rigid.setFriction(body.friction_);
    rigid.setRestitution(0.0f);
    rigid.setDamping(0.0f, 0.05f);
    // Keeps addRigidBody from giving the body the world's gravity when it has its own.
    rigid.setFlags(body.gravity_ ? BT_DISABLE_WORLD_GRAVITY : 0);
    // Clears what a body that was simulated until now would bring along.
    if (kinematic) {
      rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // SetVelocity does not wake a body, so a sleeping one would ignore it.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    // Placed before it is added, so that its first bounds in the broad phase are already right.
    Place(b);
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    world.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // A positive setting pulls down: 9.81 becomes (0, -9.81, 0). Bullet turns it into a force with
    // the mass, which therefore has to be set before.
    if (body.gravity_) rigid.setGravity(btVector3(0.0f, -*body.gravity_, 0.0f));
    b.inWorld = true;
  }

  void PutBack(ColliderEntry& c) {
    c.object.setCollisionShape(c.shape.get());
    c.object.setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found, which FindOverlaps relies on, but they push nothing.
    if (c.collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object.setCollisionFlags(flags);
    // Asleep, Bullet leaves its bounds alone; Place refreshes them when it moves.
    c.object.forceActivationState(ISLAND_SLEEPING);
    Place(c);
    world.addCollisionObject(&c.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.inWorld = true;
  }

  // --- one physics step ---

  void Step(float stepTime) {
    // A controller that leaves meanwhile is blanked out of `stepping`.
    stepping = controllers;
    for (PhysicsController* controller : stepping) {
      if (controller) controller->BeforeSimulation(stepTime);
    }
    Sync();
    ApplyMoves();
    world.stepSimulation(stepTime, 0);
    BalanceWhenFiled();
    FollowSimulation();
    stepping = controllers;
    for (PhysicsController* controller : stepping) {
      if (controller) controller->AfterSimulation();
    }
  }

  void ApplyMoves() {
    for (auto& b : bodies) {
      RigidBody& body = *b->body;
      if (!b->inWorld) continue;
      const Transform& t = body.OwnTransform();
      b->drawn.Begin(t.Position(), t.Rotation());
      if (!body.pendingPosition_ && !body.pendingRotation_) continue;
      const Vector3 position = body.pendingPosition_.value_or(t.Position());
      const Quaternion rotation = body.pendingRotation_.value_or(t.Rotation());
      body.pendingPosition_.reset();
      body.pendingRotation_.reset();
      const btTransform pose(ToBullet(rotation), ToBullet(position + rotation * b->offset));
      // A kinematic body keeps its previous pose as the step's start, so Bullet gives it the
      // velocity of the move and what it meets is pushed.
      b->rigid->setWorldTransform(pose);
      // A simulated body is placed, not swept: it is drawn from there.
      if (!body.IsKinematic()) {
        b->rigid->setInterpolationWorldTransform(pose);
        b->drawn.Begin(position, rotation);
      }
      world.updateSingleAabb(b->rigid.get());
      b->moved = true;
    }
  }

  void FollowSimulation() {
    for (auto& b : bodies) {
      if (!b->inWorld || (b->body->IsKinematic() && !b->moved)) {
        b->drawn.Hold();
        continue;
      }
      b->moved = false;
      const btTransform& pose = b->rigid->getWorldTransform();
      const Quaternion rotation = FromBullet(pose.getRotation());
      Transform& t = b->body->OwnTransform();
      t.SetRotation(rotation);
      t.SetPosition(FromBullet(pose.getOrigin()) - rotation * b->offset);
      b->stamp = Transform::ChangeStamp();
      b->drawn.End(t);
    }
  }

  // Where the body's object is drawn `fraction` of a step after the last one; none where it stands.
  static std::optional<PoseShift> DrawnShift(const BodyEntry& b, float fraction) {
    if (!b.inWorld) return std::nullopt;
    return b.drawn.ShiftFrom(b.body->OwnTransform(), fraction);
  }

  void GatherDrawnPoses() {
    drawnPoses.Clear();
    const float fraction = engine.PhysicsStepFraction();
    for (const auto& b : bodies) {
      if (const std::optional<PoseShift> shift = DrawnShift(*b, fraction)) drawnPoses.Add(b->body->OwnTransform(), *shift);
    }
  }

  void FindOverlaps() {
    found.clear();
    const int count = dispatcher.getNumManifolds();
    // These are the contact manifolds left by the last step. A body appears here as the collider
    // that is its shape, so overlaps are always pairs of colliders.
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
      ColliderEntry* a = EntryOf(m.getBody0());
      ColliderEntry* b = EntryOf(m.getBody1());
      if (!a || !b || !(a->collider->IsTrigger() || b->collider->IsTrigger())) continue;
      if (Penetrating(m)) found.push_back(TriggerTracker::Overlap{a->collider, b->collider});
    }
    triggers.Update(engine, found);
  }

  Engine& engine;
  btDefaultCollisionConfiguration configuration;
  PairDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Points to the four members above, so it is declared after them: built last and destroyed
  // before them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btEmptyShape emptyShape;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<PhysicsController*> controllers;
  std::vector<PhysicsController*> stepping;
  bool anyDirty = false;
  std::uint64_t syncedStamp = ~std::uint64_t{0};
  std::uint64_t nextSerial = 1;
  int passesUntilBalance = 0;
  DrawnPoses drawnPoses;
  TriggerTracker triggers;
  std::vector<TriggerTracker::Overlap> found;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhase(EnginePhase phase) {
  switch (phase) {
    case EnginePhase::PhysicsSimulate:
      impl_->Step(impl_->engine.FixedStepTime());
      break;
    case EnginePhase::PhysicsContacts:
      impl_->FindOverlaps();
      break;
    case EnginePhase::Render:
      impl_->GatherDrawnPoses();
      break;
    case EnginePhase::SceneUnload:
      impl_->triggers.Clear();
      break;
    default:
      break;
  }
}

void PhysicsWorld::Join(Collider& collider) {
  // A second join changes nothing, so the collider keeps its entry and serial.
  if (collider.entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->index = impl_->colliders.size();
  collider.entry_ = entry.get();
  collider.serial_ = impl_->nextSerial++;
  impl_->colliders.push_back(std::move(entry));
  // Only marks: the shape is built at the next Sync, so joining from a callback does not touch the
  // Bullet world.
  impl_->MarkObject(collider.Owner());
}

void PhysicsWorld::Leave(Collider& collider) {
  ColliderEntry* entry = collider.entry_;
  if (!entry) return;
  impl_->TakeOut(*entry);
  if (BodyEntry* body = entry->shapeOf) {
    // The body loses its shape now; it picks another at the next rebuild.
    impl_->TakeOut(*body);
    body->rigid->setCollisionShape(&impl_->emptyShape);
    body->rigid->setUserPointer(nullptr);
    body->shape = nullptr;
  }
  // Done while entry_ still points to a living entry. It also marks the body that lost its shape,
  // which brings it back at the next rebuild.
  impl_->MarkObject(collider.Owner());
  EraseEntry(impl_->colliders, *entry);
  collider.entry_ = nullptr;
  // Zeroed before the tracker is told, so TakesPart is already false during that call; the old
  // serial goes along to name the stint that ended.
  const std::uint64_t serial = std::exchange(collider.serial_, 0);
  impl_->triggers.Leave(impl_->engine, collider, serial);
}

void PhysicsWorld::Changed(Collider& collider) { impl_->MarkObject(collider.Owner()); }

void PhysicsWorld::Join(RigidBody& body) {
  if (body.entry_) return;
  auto entry = std::make_unique<BodyEntry>();
  entry->body = &body;
  entry->index = impl_->bodies.size();
  // There is no motion state, as poses are copied by hand; the mass and empty shape hold only
  // until PutBack sets the real ones.
  entry->rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &impl_->emptyShape));
  // Takes up the velocity that the last Leave stored, so a simulated body switched off and on
  // again goes on moving as before.
  entry->rigid->setLinearVelocity(ToBullet(body.velocity_));
  body.entry_ = entry.get();
  impl_->bodies.push_back(std::move(entry));
  impl_->MarkSubtree(body.Owner());
}

void PhysicsWorld::Leave(RigidBody& body) {
  BodyEntry* entry = body.entry_;
  if (!entry) return;
  impl_->TakeOut(*entry);
  body.velocity_ = FromBullet(entry->rigid->getLinearVelocity());
  if (entry->shape) entry->shape->shapeOf = nullptr;
  // The entry is freed below, and until the rebuild looks again no collider may keep a pointer to
  // it.
  for (auto& c : impl_->colliders) {
    if (c->attached == entry) c->attached = nullptr;
  }
  // The collider that was the body's shape is marked as well, and now enters the world on its own.
  impl_->MarkSubtree(body.Owner());
  EraseEntry(impl_->bodies, *entry);
  body.entry_ = nullptr;
  // Moves asked for and not yet stepped are not lost.
  if (body.pendingPosition_) body.OwnTransform().SetPosition(*body.pendingPosition_);
  if (body.pendingRotation_) body.OwnTransform().SetRotation(*body.pendingRotation_);
  body.pendingPosition_.reset();
  body.pendingRotation_.reset();
}

void PhysicsWorld::Changed(RigidBody& body) { impl_->MarkObject(body.Owner()); }

void PhysicsWorld::Join(PhysicsController& controller) { impl_->controllers.push_back(&controller); }

void PhysicsWorld::Leave(PhysicsController& controller) {
  auto& list = impl_->controllers;
  list.erase(std::remove(list.begin(), list.end(), &controller), list.end());
  auto& stepping = impl_->stepping;
  // Blanked rather than erased, because Step may be going through this list right now and erasing
  // would shift the rest.
  std::replace(stepping.begin(), stepping.end(), &controller, static_cast<PhysicsController*>(nullptr));
}

std::optional<RayHit> PhysicsWorld::Raycast(const RayQuery& query) {
  const float length = glm::length(query.direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 1e-6f) || !std::isfinite(length) || !(query.maxDistance > 0.0f)) return std::nullopt;
  impl_->Sync();
  const float reach = std::min(query.maxDistance, kLongestRay);
  const btVector3 from = ToBullet(query.origin);
  // The direction's length does not count: (0, 0, 4) with a distance of 10 ends 10 units away, not
  // 40.
  const btVector3 to = ToBullet(query.origin + query.direction / length * reach);
  RayFilter result(from, to, query.layers, query.hitTriggers);
  impl_->world.rayTest(from, to, result);
  if (!result.hasHit()) return std::nullopt;
  Collider* collider = EntryOf(result.m_collisionObject)->collider;
  // The fraction is a share of the ray as it was cut: 0.25 of a reach of 10 is a distance of 2.5.
  return RayHit{collider, &collider->Owner(), FromBullet(result.m_hitPointWorld), result.m_closestHitFraction * reach};
}

const DrawnPoses& PhysicsWorld::Drawn() const { return impl_->drawnPoses; }

std::optional<PoseShift> PhysicsWorld::DrawnShiftOf(const Transform& transform) const {
  const float fraction = impl_->engine.PhysicsStepFraction();
  for (const Transform* t = &transform; t; t = t->Parent()) {
    for (const auto& b : impl_->bodies) {
      if (&b->body->OwnTransform() != t) continue;
      if (std::optional<PoseShift> shift = Impl::DrawnShift(*b, fraction)) return shift;
    }
  }
  return std::nullopt;
}

// The body must have joined, since its entry is used without a test.
Vector3 PhysicsWorld::Velocity(const RigidBody& body) const {
  return FromBullet(body.entry_->rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(RigidBody& body, const Vector3& velocity) {
  // Bullet works out a kinematic body's velocity from its moves, so a value set here would not
  // last.
  if (body.IsKinematic()) return;
  body.entry_->rigid->setLinearVelocity(ToBullet(velocity));
}

bool PhysicsWorld::IsOnGround(const RigidBody& body, float minUpward) const {
  const btRigidBody* rigid = body.entry_ ? body.entry_->rigid.get() : nullptr;
  // A body that a change has taken out of the world stands on nothing until it is rebuilt.
  if (!rigid || !rigid->isInWorld()) return false;
  const int count = impl_->dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& m = *impl_->dispatcher.getManifoldByIndexInternal(i);
    const bool first = m.getBody0() == rigid;
    if (!first && m.getBody1() != rigid) continue;
    const btCollisionObject* other = first ? m.getBody1() : m.getBody0();
    // Trigger volumes make contacts too but hold nothing up.
    if (!other->hasContactResponse()) continue;
    for (int j = 0; j < m.getNumContacts(); ++j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      // The normal points from the second body to the first.
      const float upward = first ? p.m_normalWorldOnB.y() : -p.m_normalWorldOnB.y();
      // The normal's y is the cosine of the slope: with a limit of 0.643 (50 degrees), ground at
      // 40 degrees has 0.766 and counts, while 60 degrees has 0.5 and does not. Walls are near 0
      // and ceilings negative.
      if (p.getDistance() <= kGroundSkin && upward >= minUpward) return true;
    }
  }
  return false;
}

}  // namespace platform
