#pragma once

#include <memory>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/DrawnPoses.h"
#include "platform/physics/Physics.h"

namespace platform {

class Engine;
class Collider;
class RigidBody;
class PhysicsController;

struct RayQuery {
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  LayerMask layers;
  bool hitTriggers;
};

// The engine's physics on Bullet: one world of the colliders and bodies that take part, stepped
// with the fixed step (one substep, so the same inputs give the same motion) inside the engine's
// physics steps. Components join and leave from their activity hooks; changes are gathered and
// applied before the next step or query. Game code reaches it through Physics and the components.
class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Physics;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnPhase(EnginePhase phase) override;

  void Join(Collider& collider);
  // Ends the collider's overlaps at once (see TriggerTracker::Leave).
  void Leave(Collider& collider);
  void Changed(Collider& collider);
  void Join(RigidBody& body);
  void Leave(RigidBody& body);
  void Changed(RigidBody& body);
  void Join(PhysicsController& controller);
  void Leave(PhysicsController& controller);

  std::optional<RayHit> Raycast(const RayQuery& query);
  bool RaysHitTriggers() const { return raysHitTriggers_; }
  void SetRaysHitTriggers(bool hit) { raysHitTriggers_ = hit; }

  Vector3 Velocity(const RigidBody& body) const;
  void SetVelocity(RigidBody& body, const Vector3& velocity);
  // Whether the body rests on a solid collider: a contact, at most touching, whose normal points
  // up at least `minUpward` (the cosine of the steepest slope that counts as ground).
  bool IsOnGround(const RigidBody& body, float minUpward) const;

  // Where the bodies that the simulation moves are drawn this frame: between their last two
  // simulated poses, by the part of a fixed step gathered since the last one (taken in the render
  // phase, after the frame's own work). Their transforms keep the simulated poses.
  const DrawnPoses& Drawn() const;
  // The shift `transform` is drawn with, reckoned now as the frame's drawing will reckon it: that
  // of the nearest body at or above it that is drawn elsewhere than it stands; none where it is
  // drawn as it stands. It serves work done before the drawing that must agree with the picture.
  std::optional<PoseShift> DrawnShiftOf(const Transform& transform) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool raysHitTriggers_ = true;
};

}  // namespace platform
