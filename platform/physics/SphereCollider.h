#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball around the centre; under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  Shape GetShape() const override { return {ShapeKind::Sphere, Vector3(radius_, 0.0f, 0.0f)}; }
  void DeclareFields(FieldVisitor& fields) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
