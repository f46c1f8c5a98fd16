/*
 * Keeps an upright capsule's radius and height and reports a change of either through
 * ShapeChanged, so that setting the value it already has does not set off a rebuild in the
 * physics.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<CapsuleCollider> registration("CapsuleCollider");

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::DeclareFields(FieldVisitor& fields) {
  Collider::DeclareFields(fields);
  fields("radius", radius_);
  fields("height", height_);
}

}  // namespace platform
