#pragma once

#include <optional>

#include "platform/core/MathTypes.h"
#include "platform/physics/DrawnPoses.h"

namespace platform {

class Transform;

// Where a body's object was when the last physics step began and where the simulation left it,
// so that it can be drawn between the two: a frame that falls between steps shows the object the
// part of the way that the time since the last step makes up, one step behind the simulation.
class SteppedPose {
 public:
  // The object's pose as the simulation takes it up (after moves by code, which are not drawn
  // in between).
  void Begin(const Vector3& position, const Quaternion& rotation);
  // Where the simulation has left the object, as its transform now says.
  void End(const Transform& transform);
  // The step did not move the object: it is drawn where it is.
  void Hold() { stepped_ = false; }

  // The shift from where the object stands to where it is drawn, `fraction` (0..1) of a step
  // after the last one; none where the two agree. A position or rotation that code has changed
  // since the step is drawn as it is.
  std::optional<PoseShift> ShiftFrom(const Transform& transform, float fraction) const;

 private:
  Vector3 startPosition_{0.0f};
  Quaternion startRotation_ = IdentityRotation();
  Vector3 endPosition_{0.0f};
  Quaternion endRotation_ = IdentityRotation();
  bool stepped_ = false;
};

}  // namespace platform
