/*
 * Turns the poses recorded by Begin and End around a step into a world-space shift for drawing,
 * which ShiftFrom withholds until End has run.
 */
#include "platform/physics/SteppedPose.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace platform {

void SteppedPose::Begin(const Vector3& position, const Quaternion& rotation) {
  startPosition_ = position;
  startRotation_ = rotation;
}

void SteppedPose::End(const Transform& transform) {
  endPosition_ = transform.Position();
  endRotation_ = transform.Rotation();
  stepped_ = true;
}

std::optional<PoseShift> SteppedPose::ShiftFrom(const Transform& transform, float fraction) const {
  if (!stepped_) return std::nullopt;
  const Vector3 position = transform.Position();
  const Quaternion rotation = transform.Rotation();
  // Exact equality detects a move by code since End; otherwise start x 8, end x 10 and fraction
  // 0.25 give 8.5, a shift of -1.5 without turning.
  const Vector3 drawnPosition = position == endPosition_ ? Lerp(startPosition_, endPosition_, fraction) : position;
  // Without a turn the blend is skipped, so drawnRotation stays exactly equal to rotation for the
  // comparison below.
  const bool turned = startRotation_ != endRotation_ && rotation == endRotation_;
  const Quaternion drawnRotation = turned ? RotationBlend(startRotation_, endRotation_, fraction) : rotation;
  if (drawnPosition == position && drawnRotation == rotation) return std::nullopt;
  PoseShift shift;
  shift.rotation = drawnRotation * glm::inverse(rotation);
  // The rotation acts about the world origin, so the offset makes rotation * position + offset
  // land on drawnPosition.
  shift.offset = drawnPosition - shift.rotation * position;
  return shift;
}

}  // namespace platform
