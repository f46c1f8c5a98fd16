#pragma once

#include "platform/core/MathTypes.h"

// Rotation and interpolation helpers in the world's conventions: left-handed, x right, y up,
// z forward; an orientation's forward is its rotation applied to (0, 0, 1). Angles in degrees.
namespace platform {

// Applies z first, then x, then y, each about the fixed axes (R = Ry * Rx * Rz).
Quaternion EulerRotation(const Vector3& degrees);
// The angles EulerRotation would need for `q`, each in [0, 360). With x at 90 or 270 (looking
// straight down or up) only y and z together are determined; z is then reported as 0.
Vector3 EulerAngles(const Quaternion& q);
// A zero axis gives the identity.
Quaternion AxisAngleRotation(const Vector3& axis, float degrees);
// Normalised linear interpolation, `t` clamped to 0..1, along the shorter way round.
Quaternion RotationBlend(const Quaternion& a, const Quaternion& b, float t);
// Forward axis along `forward`, up axis as near `up` as that allows. A zero (or not finite)
// forward gives the identity. A forward along `up` (or a zero up) leaves no preferred up: the
// result is then the smallest turn that takes (0, 0, 1) onto `forward`, so looking straight up or
// down keeps the right axis at world x, as a pure pitch would.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
// `v` without its part along `planeNormal` (any length); a zero normal leaves `v` as it is.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

float Clamp01(float value);
// Exact at both ends; `t` clamped to 0..1.
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// As Lerp, extrapolating for `t` outside 0..1.
float LerpUnclamped(float a, float b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Steps `current` toward `target` by `maxDelta`, stopping at `target`; a negative step moves away.
float MoveTowards(float current, float target, float maxDelta);

// Whether `a` and `b` stand for the same rotation (q and -q do): every component of one is
// within `tolerance` of the other's or of its negation's.
bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f);

}  // namespace platform
