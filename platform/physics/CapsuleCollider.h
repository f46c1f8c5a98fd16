#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// An upright capsule around the centre: `Height` from the bottom of the lower cap to the top of
// the upper one (a height below twice the radius leaves a ball). Its radius follows the larger
// horizontal scale, its height the vertical one.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

  Shape GetShape() const override { return {ShapeKind::Capsule, Vector3(radius_, height_, 0.0f)}; }
  void DeclareFields(FieldVisitor& fields) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace platform
