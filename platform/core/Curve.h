#pragma once

#include <vector>

#include "platform/core/Fields.h"

namespace platform {

// An easing curve authored as scene data: keys joined by cubic Hermite segments, holding the end
// keys' values outside them.
class Curve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    void DeclareFields(FieldVisitor& f);
  };

  // Expected in time order (as authored; not sorted here). Keys at the same time make a step to
  // the later one, at that time too.
  std::vector<Key> keys;

  // The curve's value at `t`: the first key's value at or before it, the last key's at or after
  // it, 0 for a curve without keys. Does not allocate.
  float Evaluate(float t) const;

  void DeclareFields(FieldVisitor& f);

  // A straight line from (t0, v0) to (t1, v1), held outside.
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float v);
};

}  // namespace platform
