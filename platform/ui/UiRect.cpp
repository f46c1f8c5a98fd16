/*
 * Registers the rectangle component and declares its position, size and anchors as fields. The
 * local scale is not among them, since it is read from and written to the transform, which holds
 * the only copy.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiRect> registration("UiRect");

}  // namespace

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
}

Vector3 UiRect::LocalScale() const { return OwnTransform().LocalScale(); }

void UiRect::SetLocalScale(const Vector3& scale) { OwnTransform().SetLocalScale(scale); }

void UiRect::DeclareFields(FieldVisitor& fields) {
  Component::DeclareFields(fields);
  fields("anchoredPosition", anchoredPosition_);
  fields("size", size_);
  fields("anchorMin", anchorMin_);
  fields("anchorMax", anchorMax_);
}

}  // namespace platform
