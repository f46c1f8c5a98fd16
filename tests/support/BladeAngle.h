#pragma once

#include <cmath>

#include "platform/core/MathTypes.h"

// The turn of a rotation about the x axis alone, in degrees within (-180, 180]: how far a blade
// authored without rotation stands from its authored pose (rest is 90).
inline float BladeAngle(const platform::Quaternion& rotation) {
  platform::Quaternion q = rotation;
  if (q.w < 0.0f) q = -q;
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}
