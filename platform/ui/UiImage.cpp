/*
 * Registers the image component, holds its fill amount within 0..1 and declares its fields after
 * the base's, so SetFillAmount(1.5) stores 1 and SetFillAmount(-0.2) stores 0.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiImage> registration("UiImage");

}  // namespace

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("sprite", sprite_);
  fields("color", color_);
  fields("fillAmount", fillAmount_);
}

}  // namespace platform
