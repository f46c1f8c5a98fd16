/*
 * Turns movement requests into velocity for a simulated rigid body. Walking and jumping calls only
 * store what is wanted; BeforeSimulation applies it in each physics step, and AfterSimulation
 * reads from the contacts whether the body stands on ground, which the next step's jump depends
 * on. Crouching resizes the capsule and lowers the camera pivot at once, measured from the
 * standing pose that Created and TakePivot recorded, while standing up may have to wait for room.
 */
#include "platform/physics/FirstPersonWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<FirstPersonWalker> registration("FirstPersonWalker",
                                                               Requires<RigidBody>("RigidBody"),
                                                               Requires<CapsuleCollider>("CapsuleCollider"));

namespace {

constexpr Vector3 kUp(0.0f, 1.0f, 0.0f);
constexpr Vector3 kRight(1.0f, 0.0f, 0.0f);
// The steepest ground it stands on: 50 degrees.
const float kMinGroundUpward = std::cos(glm::radians(50.0f));

// Maps 0 to 360 onto -180 to 180, so a pivot read as 350 becomes -10 and fits limits such as -80
// to 80.
float SignedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void FirstPersonWalker::SetSettings(const Settings& settings) {
  const bool newPivot = settings.cameraPitch != settings_.cameraPitch;
  settings_ = settings;
  if (!IsCreated()) return;
  // Rereading an unchanged pivot while crouching would record its lowered position as the standing
  // one.
  if (newPivot) TakePivot();
  TuneBody();
}

void FirstPersonWalker::TakePivot() {
  if (Transform* pivot = settings_.cameraPitch.Get()) {
    pitchRest_ = pivot->LocalPosition();
    pitch_ = SignedDegrees(EulerAngles(pivot->LocalRotation()).x);
  }
}

Vector3 FirstPersonWalker::RightDirection() const { return OwnTransform().Right(); }

Vector3 FirstPersonWalker::ForwardDirection() const { return OwnTransform().Forward(); }

void FirstPersonWalker::Created() {
  body_ = Owner().Find<RigidBody>();
  capsule_ = Owner().Find<CapsuleCollider>();
  if (!body_ || !capsule_) {
    Log::Error("FirstPersonWalker on '" + Owner().Name() + "' needs a RigidBody and a CapsuleCollider on its object.");
    // With both cleared HasParts is false, so the walker never joins the world and crouching does
    // nothing.
    body_.Reset();
    capsule_.Reset();
    return;
  }
  standHeight_ = capsule_->Height();
  standCenter_ = capsule_->Center();
  TakePivot();
  TuneBody();
}

void FirstPersonWalker::TuneBody() {
  if (!HasParts()) return;
  // The capsule cannot tip over in a collision; AddYaw turns the transform itself.
  body_->rotationLocked_ = true;
  body_->friction_ = 0.0f;  // it slides along walls instead of sticking to them
  body_->gravity_ = settings_.gravity;
  body_->Changed();
}

void FirstPersonWalker::ActivityChanged(bool active) {
  PhysicsWorld& world = Owner().EngineRef().System<PhysicsWorld>();
  if (active) {
    if (HasParts()) world.Join(*this);
  } else {
    world.Leave(*this);
    // No step refreshes this while inactive, so an old true could allow a jump in mid-air after
    // coming back.
    onGround_ = false;
  }
}

void FirstPersonWalker::BeforeSimulation(float) {
  if (!HasParts() || !body_->TakesPart() || body_->IsKinematic()) return;
  // Tried again in each step while something is overhead, and before the speed is chosen, so the
  // step that stands up already walks at full speed.
  if (wantsToStand_) TryStand();
  Vector3 walk(direction_.x, 0.0f, direction_.z);
  const float length = glm::length(walk);
  // A diagonal (1, 0, 1) of length 1.41 is cut to 1, while a length of 0.5 stays and walks at half
  // speed. Zero is never divided by.
  if (length > 1.0f) walk /= length;
  walk *= crouching_ ? settings_.crouchSpeed : settings_.speed;
  Vector3 velocity = body_->Velocity();
  // The vertical part is left alone because it carries the fall that gravity builds up from step
  // to step.
  velocity.x = walk.x;
  velocity.z = walk.z;
  if (jumpAsked_ && onGround_) {
    velocity.y = settings_.jumpSpeed;
    // One request gives one jump, and the walker counts as airborne until AfterSimulation finds
    // ground again.
    jumpAsked_ = false;
    onGround_ = false;
  }
  body_->SetVelocity(velocity);
}

void FirstPersonWalker::AfterSimulation() {
  onGround_ = HasParts() && Owner().EngineRef().System<PhysicsWorld>().IsOnGround(*body_.Get(), kMinGroundUpward);
}

void FirstPersonWalker::AddYaw(float degrees) {
  Transform& t = OwnTransform();
  t.SetRotation(glm::normalize(AxisAngleRotation(kUp, degrees) * t.Rotation()));
}

void FirstPersonWalker::AddPitch(float degrees, float lowerLimit, float upperLimit) {
  // std::clamp is undefined when its lower bound is above the upper one.
  if (lowerLimit > upperLimit) std::swap(lowerLimit, upperLimit);
  pitch_ = std::clamp(pitch_ + degrees, lowerLimit, upperLimit);
  if (Transform* pivot = settings_.cameraPitch.Get()) pivot->SetLocalRotation(AxisAngleRotation(kRight, pitch_));
}

void FirstPersonWalker::BeginCrouch() {
  // Drops a stand-up that is still waiting for room, so it cannot undo this crouch later.
  wantsToStand_ = false;
  if (crouching_ || !HasParts()) return;
  crouching_ = true;
  ApplyHeight(settings_.crouchHeight);
}

void FirstPersonWalker::EndCrouch() {
  if (!crouching_) return;
  wantsToStand_ = true;
  TryStand();
}

void FirstPersonWalker::TryStand() {
  if (!HasParts() || !HasHeadroom()) return;
  crouching_ = false;
  wantsToStand_ = false;
  ApplyHeight(standHeight_);
}

// The capsule shrinks towards its bottom, so the feet stay where they are; the view drops by as
// much as the top of the capsule.
void FirstPersonWalker::ApplyHeight(float height) {
  // Standing at 2 and crouching at 1 gives a drop of 1: the centre sinks by 0.5, so a capsule
  // around 0 keeps its bottom at -1 and its top goes from 1 to 0.
  const float drop = standHeight_ - height;
  capsule_->SetHeight(height);
  capsule_->SetCenter(standCenter_ - Vector3(0.0f, drop * 0.5f, 0.0f));
  if (Transform* pivot = settings_.cameraPitch.Get()) pivot->SetLocalPosition(pitchRest_ - Vector3(0.0f, drop, 0.0f));
}

bool FirstPersonWalker::HasHeadroom() const {
  // From inside the capsule up to where its top will be: the capsule itself is not met.
  const Transform& t = OwnTransform();
  const Vector3 center = t.TransformPoint(capsule_->Center());
  // From the present centre to the standing top: with heights 2 and 1 the feet are 0.5 below the
  // centre, which leaves 2 - 0.5 = 1.5 above it.
  const float reach = (standHeight_ - capsule_->Height() * 0.5f) * std::abs(t.LossyScale().y);
  // The last value leaves trigger volumes out, so they do not count as a ceiling.
  const RayQuery up{center, t.Up(), reach, kAllLayers, false};
  return !Owner().EngineRef().System<PhysicsWorld>().Raycast(up).has_value();
}

void FirstPersonWalker::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("speed", settings_.speed);
  fields("crouchSpeed", settings_.crouchSpeed);
  fields("crouchHeight", settings_.crouchHeight);
  fields("jumpSpeed", settings_.jumpSpeed);
  fields("gravity", settings_.gravity);
  fields("cameraPitch", settings_.cameraPitch);
}

}  // namespace platform
