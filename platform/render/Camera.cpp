/*
 * Turns a camera's settings and its object's transform into matrices and pixel positions. The
 * camera joins the CameraRegistry when created and leaves it when destroyed; in between, a change
 * of its main flag or activity only makes the registry drop its answer, which MainCamera then
 * looks up afresh. ViewMatrix takes the transform as it stands, while ProjectToScreen takes the
 * pose drawn between physics steps.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraRegistry.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<Camera> registration("Camera");

namespace {

// Nearer than this to the camera's plane a point counts as this far in front.
constexpr float kNearestDepth = 1e-6f;

}  // namespace

Camera* Camera::MainCamera() { return Engine::Current().System<CameraRegistry>().Main(); }

void Camera::SetMain(bool main) {
  if (main_ == main) return;
  main_ = main;
  MainMayHaveChanged();
}

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetPixelSize(int width, int height) {
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

void Camera::SetClipDistances(float nearClip, float farClip) {
  nearClip_ = std::max(nearClip, 1e-4f);
  // Measured against the near distance already clamped above, so the far one stays beyond it: near
  // 10 with far 5 gives far 20.
  farClip_ = std::max(farClip, nearClip_ * 2.0f);
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = OwnTransform();
  // Read from the right: the world is first moved so the camera is at the origin, then turned back
  // by its rotation.
  return glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(Matrix4(1.0f), -t.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, nearClip_, farClip_);
}

// Where the camera is drawn from this frame: a camera carried by a body the simulation moves is
// drawn part of the way between its last two steps.
Camera::Pose Camera::DrawnPose() const {
  const Transform& t = OwnTransform();
  Pose pose{t.Position(), t.Rotation()};
  const PhysicsWorld* physics = Owner().EngineRef().SystemIfMade<PhysicsWorld>();
  if (!physics) return pose;
  if (const std::optional<PoseShift> shift = physics->DrawnShiftOf(t)) {
    pose.position = shift->Apply(pose.position);
    // The shift multiplies from the left, so it turns the pose about world axes, after the
    // object's own rotation.
    pose.rotation = shift->rotation * pose.rotation;
  }
  return pose;
}

Vector3 Camera::ProjectToScreen(const Vector3& world) const {
  const Pose drawn = DrawnPose();
  const Vector3 local = glm::inverse(drawn.rotation) * (world - drawn.position);
  // Keeps the divisions below away from zero; a tiny negative depth also becomes positive here,
  // though the returned z stays the true one.
  const float depth = std::abs(local.z) < kNearestDepth ? kNearestDepth : local.z;
  const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * depth;
  const float halfWidth = halfHeight * static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
  // Maps -1..1 across the view to 0..size: at 60 degrees and depth 10 the half height is about
  // 5.77, so local y 5.77 lands on 1080 of 1080 and local y 0 on 540.
  return Vector3((local.x / halfWidth + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
                 (local.y / halfHeight + 1.0f) * 0.5f * static_cast<float>(pixelHeight_), local.z);
}

void Camera::MainMayHaveChanged() const {
  // Before creation there is nothing to report, as joining the registry drops its answer anyway.
  if (IsCreated()) Owner().EngineRef().System<CameraRegistry>().Invalidate();
}

void Camera::Created() { Owner().EngineRef().System<CameraRegistry>().Add(*this); }

void Camera::ActivityChanged(bool) { MainMayHaveChanged(); }

void Camera::Destroyed() { Owner().EngineRef().System<CameraRegistry>().Remove(*this); }

void Camera::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("main", main_);
  fields("fieldOfView", fieldOfView_);
  fields("pixelWidth", pixelWidth_);
  fields("pixelHeight", pixelHeight_);
  fields("nearClip", nearClip_);
  fields("farClip", farClip_);
  fields("background", background_);
  fields("targetTexture", targetTexture_);
  fields("effects", effects_);
}

}  // namespace platform
