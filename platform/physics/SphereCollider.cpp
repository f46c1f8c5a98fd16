/*
 * Registers the sphere collider, reports radius changes and exposes the radius as a field.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<SphereCollider> registration("SphereCollider");

void SphereCollider::SetRadius(float radius) {
  // Setting the radius it already has stops here, so repeated calls report no shape change.
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::DeclareFields(FieldVisitor& fields) {
  Collider::DeclareFields(fields);
  fields("radius", radius_);
}

}  // namespace platform
