/*
 * Connects a collider to the physics world: becoming active joins it, becoming inactive takes it
 * out, and a changed setting marks its object for a rebuild.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Outside the world there is nothing to update; joining marks the object, and the rebuild reads
  // the values of that moment.
  if (TakesPart()) Owner().EngineRef().System<PhysicsWorld>().Changed(*this);
}

void Collider::ActivityChanged(bool active) {
  PhysicsWorld& world = Owner().EngineRef().System<PhysicsWorld>();
  if (active) {
    world.Join(*this);
  } else {
    world.Leave(*this);
  }
}

void Collider::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("trigger", trigger_);
  fields("center", center_);
}

}  // namespace platform
