#include "platform/core/Curve.h"

#include <algorithm>
#include <utility>

namespace platform {

void Curve::Key::DeclareFields(FieldVisitor& f) {
  f("time", time);
  f("value", value);
  f("inTangent", inTangent);
  f("outTangent", outTangent);
}

void Curve::DeclareFields(FieldVisitor& f) { f("keys", keys); }

namespace {

// Cubic Hermite between two keys, for t between their times.
float Segment(const Curve::Key& k0, const Curve::Key& k1, float t) {
  const float span = k1.time - k0.time;
  const float s = (t - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t >= keys.back().time) return keys.back().value;
  // Written so that a t that is not a number takes the first key's value.
  if (!(t > keys.front().time)) return keys.front().value;

  // The first key after t; the end keys above make sure there is one, and one before it.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& key) { return time < key.time; });
  return Segment(*(after - 1), *after, t);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  if (t1 < t0) {
    std::swap(t0, t1);
    std::swap(v0, v1);
  }
  // Keys at one time make a step, which has no slope.
  const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  Curve curve;
  curve.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  return curve;
}

Curve Curve::Constant(float v) {
  Curve curve;
  curve.keys = {{0.0f, v, 0.0f, 0.0f}};
  return curve;
}

}  // namespace platform
