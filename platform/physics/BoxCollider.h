#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `Size` (full width, height and depth in the object's local space) around the centre.
class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size);

  Shape GetShape() const override { return {ShapeKind::Box, size_}; }
  void DeclareFields(FieldVisitor& fields) override;

 private:
  Vector3 size_{1.0f};
};

}  // namespace platform
