#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr Vector3 kRight(1.0f, 0.0f, 0.0f);
constexpr Vector3 kUp(0.0f, 1.0f, 0.0f);
constexpr Vector3 kForward(0.0f, 0.0f, 1.0f);

// Below this a direction is taken as no direction at all.
constexpr float kTinyLength = 1e-6f;

float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  // A tiny negative angle wraps to just under 360, which rounds up to 360 in float.
  return result >= 360.0f ? 0.0f : result;
}

// The smallest turn taking (0, 0, 1) onto the unit vector `to`; half a turn about y when `to`
// points straight back.
Quaternion TurnFromForward(const Vector3& to) {
  const float cosine = glm::dot(kForward, to);
  if (cosine < -1.0f + kTinyLength) return AxisAngleRotation(kUp, 180.0f);
  const Vector3 axis = glm::cross(kForward, to);
  return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

Quaternion EulerRotation(const Vector3& degrees) {
  return AxisAngleRotation(kUp, degrees.y) * AxisAngleRotation(kRight, degrees.x) *
         AxisAngleRotation(kForward, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
  // In double: the angles come from differences of products that float would blur near the poles.
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double length = std::sqrt(w * w + x * x + y * y + z * z);
  if (!(length > 0.0)) return Vector3(0.0f);
  w /= length, x /= length, y /= length, z /= length;

  // Entries of R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x (sin y, cos y),
  // (m10, m11) = cos x (sin z, cos z).
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m02 = 2.0 * (x * z + w * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m12 = 2.0 * (y * z - w * x);
  const double m20 = 2.0 * (x * z - w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);

  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  const double ax = std::atan2(-m12, cosX);
  double ay = 0.0, az = 0.0;
  if (cosX > 1e-6) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // At the poles y and z turn about the same axis; all of it goes to y.
    ay = std::atan2(-m20, m00);
  }
  const double toDegrees = 180.0 / 3.14159265358979323846;
  return Vector3(WrapDegrees(ax * toDegrees), WrapDegrees(ay * toDegrees), WrapDegrees(az * toDegrees));
}

Quaternion AxisAngleRotation(const Vector3& axis, float degrees) {
  const float length = glm::length(axis);
  if (!(length > kTinyLength)) return IdentityRotation();
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion RotationBlend(const Quaternion& a, const Quaternion& b, float t) {
  const float s = Clamp01(t);
  const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - s) + target * s);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  if (!std::isfinite(length) || length < kTinyLength) return IdentityRotation();
  const Vector3 f = forward / length;

  const Vector3 side = glm::cross(up, f);
  const float sideLength = glm::length(side);
  if (!(sideLength > kTinyLength * glm::length(up))) return TurnFromForward(f);

  const Vector3 right = side / sideLength;
  const glm::mat3 axes(right, glm::cross(f, right), f);
  return glm::normalize(glm::quat_cast(axes));
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float normalLengthSquared = glm::dot(planeNormal, planeNormal);
  if (!(normalLengthSquared > kTinyLength * kTinyLength)) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / normalLengthSquared);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return Vector3(LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t));
}

float MoveTowards(float current, float target, float maxDelta) {
  const float remaining = target - current;
  if (std::abs(remaining) <= maxDelta) return target;
  return remaining > 0.0f ? current + maxDelta : current - maxDelta;
}

bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b, float tolerance) {
  const auto within = [tolerance](const Quaternion& d) {
    return std::abs(d.w) <= tolerance && std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance &&
           std::abs(d.z) <= tolerance;
  };
  return within(a - b) || within(a + b);
}

}  // namespace platform
