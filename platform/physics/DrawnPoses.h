#pragma once

#include <vector>

#include "platform/core/MathTypes.h"

namespace platform {

class Transform;

// A rigid move of the world: a point p goes to rotation * p + offset.
struct PoseShift {
  Quaternion rotation = IdentityRotation();
  Vector3 offset{0.0f};

  Vector3 Apply(const Vector3& point) const { return rotation * point + offset; }
  Matrix4 Matrix() const;
};

// The bodies that are drawn elsewhere than their transforms say, this frame: each with the shift
// from where its object is to where it is drawn, which its children are drawn with too. Objects
// that no shift concerns are drawn where they are.
class DrawnPoses {
 public:
  void Clear() { shifts_.clear(); }
  void Add(const Transform& body, const PoseShift& shift) { shifts_.push_back({&body, shift}); }

  // The shift of the nearest body at or above `transform`; none where it is drawn as it stands.
  const PoseShift* ShiftOf(const Transform& transform) const;

 private:
  struct Shifted {
    const Transform* body;
    PoseShift shift;
  };
  std::vector<Shifted> shifts_;
};

}  // namespace platform
