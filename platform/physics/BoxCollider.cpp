/*
 * Keeps a box collider's size, lists it after the base collider's fields and signals real changes.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<BoxCollider> registration("BoxCollider");

void BoxCollider::SetSize(const Vector3& size) {
  // Setting an equal size does not trigger ShapeChanged.
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::DeclareFields(FieldVisitor& fields) {
  Collider::DeclareFields(fields);
  fields("size", size_);
}

}  // namespace platform
