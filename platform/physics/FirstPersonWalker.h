#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsController.h"

namespace platform {

class RigidBody;
class CapsuleCollider;

// The first-person character of the movement kit: steers the simulated rigid body on its own
// object, whose shape is an upright capsule (both required). It walks along the direction it was
// last given, falls with its own gravity, lands, jumps from the ground and crouches by lowering
// the capsule; the level's colliders stop it like any body, and its capsule enters and leaves
// trigger volumes like any collider. Turning is about the world's vertical; looking up and down
// tilts the camera's parent (`cameraPitch`), a larger pitch looking further down.
class FirstPersonWalker : public Behaviour, public PhysicsController {
 public:
  struct Settings {
    float speed = 4.0f;         // world units per second
    float crouchSpeed = 2.0f;
    float crouchHeight = 1.0f;  // the capsule's height while crouching
    float jumpSpeed = 5.0f;     // upward speed at take-off
    float gravity = 9.81f;      // downward acceleration, world units per second squared
    Ref<Transform> cameraPitch;
  };

  const Settings& GetSettings() const { return settings_; }
  void SetSettings(const Settings& settings);

  // The character's facing in world space.
  Vector3 RightDirection() const;
  Vector3 ForwardDirection() const;

  // Kept until another is given. Only its horizontal part counts, at most unit length: the
  // walking speed is reached at length 1.
  void SetMoveDirection(const Vector3& direction) { direction_ = direction; }
  Vector3 MoveDirection() const { return direction_; }

  void BeginCrouch();
  // Stands up as soon as there is room above the capsule.
  void EndCrouch();
  bool IsCrouching() const { return crouching_; }

  // A jump starts at the first physics step on the ground while it is asked for: pressed just
  // before landing, it starts on landing; ending it before then cancels it.
  void BeginJump() { jumpAsked_ = true; }
  void EndJump() { jumpAsked_ = false; }
  bool IsOnGround() const { return onGround_; }

  // Turns the character about the world's vertical (positive: to the right).
  void AddYaw(float degrees);
  // Adds to the pitch and keeps it within the limits (given in either order); positive looks down.
  void AddPitch(float degrees, float lowerLimit, float upperLimit);
  float Pitch() const { return pitch_; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;
  void ActivityChanged(bool active) override;
  void BeforeSimulation(float stepTime) override;
  void AfterSimulation() override;

 private:
  void TuneBody();
  // Its standing pose and pitch are those the pivot has when it is given.
  void TakePivot();
  // The body and capsule it was made with, while both exist.
  bool HasParts() const { return body_.IsLive() && capsule_.IsLive(); }
  void ApplyHeight(float height);
  void TryStand();
  bool HasHeadroom() const;

  Settings settings_;
  Ref<RigidBody> body_;
  Ref<CapsuleCollider> capsule_;
  float standHeight_ = 0.0f;
  Vector3 standCenter_{0.0f};
  Vector3 pitchRest_{0.0f};  // the camera parent's local position while standing
  Vector3 direction_{0.0f};
  float pitch_ = 0.0f;
  bool crouching_ = false;
  bool wantsToStand_ = false;
  bool jumpAsked_ = false;
  bool onGround_ = false;
};

}  // namespace platform
