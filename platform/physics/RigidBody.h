#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

class PhysicsWorld;
class FirstPersonWalker;
struct BodyEntry;

// Makes its scene object a body of the physics. Simulated (not kinematic): it falls with gravity,
// collides with the level and its object follows the simulation after each physics step.
// Kinematic: it moves only when code moves it, and pushes simulated bodies out of its way.
// Its shape is the first solid collider on its own object; colliders on objects below it move
// with it but are not part of its shape.
class RigidBody : public Component {
 public:
  ~RigidBody() override;

  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  float Mass() const { return mass_; }
  void SetMass(float mass);

  // Moves the object to this world position (rotation) with the next physics step; the
  // transform keeps its pose until then. A kinematic body sweeps there, pushing what it meets; a
  // simulated one is placed there and keeps its velocity. Where the body takes no part in the
  // physics (an inactive object), the transform is set at once.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);

  // Whether it takes part in the physics now (created, on an active object).
  bool TakesPart() const { return entry_ != nullptr; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void ActivityChanged(bool active) override;

 private:
  friend class PhysicsWorld;
  friend class FirstPersonWalker;

  void Changed();

  bool kinematic_ = false;
  float mass_ = 1.0f;
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
  Vector3 velocity_{0.0f};  // kept while it takes no part
  // Tuning that the first-person walker applies to the body it steers.
  bool rotationLocked_ = false;
  float friction_ = 0.5f;
  std::optional<float> gravity_;  // downward acceleration in place of the world's
  BodyEntry* entry_ = nullptr;
};

}  // namespace platform
