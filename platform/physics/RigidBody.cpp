/*
 * Routes a body's motion to the physics world while it holds an entry there, and to its own
 * transform and velocity field otherwise. The activity hook joins and leaves the world. Mass and
 * kinematic changes are stored first and then reported, while moves wait in pending fields.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<RigidBody> registration("RigidBody", OnePerObject);

RigidBody::~RigidBody() = default;

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  Changed();
}

void RigidBody::SetMass(float mass) {
  if (mass_ == mass) return;
  mass_ = mass;
  Changed();
}

void RigidBody::Changed() {
  // Without an entry there is nothing in the world to update, so the field alone carries the new
  // value.
  if (TakesPart()) Owner().EngineRef().System<PhysicsWorld>().Changed(*this);
}

void RigidBody::MovePosition(const Vector3& position) {
  if (TakesPart()) {
    // A later call overwrites a position still waiting, so targets do not add up: 1 and then 3
    // leaves 3.
    pendingPosition_ = position;
  } else {
    OwnTransform().SetPosition(position);
  }
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
  if (TakesPart()) {
    pendingRotation_ = rotation;
  } else {
    OwnTransform().SetRotation(rotation);
  }
}

Vector3 RigidBody::Velocity() const {
  return TakesPart() ? Owner().EngineRef().System<PhysicsWorld>().Velocity(*this) : velocity_;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
  if (TakesPart()) {
    Owner().EngineRef().System<PhysicsWorld>().SetVelocity(*this, velocity);
  } else {
    velocity_ = velocity;
  }
}

void RigidBody::ActivityChanged(bool active) {
  PhysicsWorld& world = Owner().EngineRef().System<PhysicsWorld>();
  if (active) {
    world.Join(*this);
  } else {
    world.Leave(*this);
  }
}

void RigidBody::DeclareFields(FieldVisitor& fields) {
  Component::DeclareFields(fields);
  fields("kinematic", kinematic_);
  fields("mass", mass_);
}

}  // namespace platform
