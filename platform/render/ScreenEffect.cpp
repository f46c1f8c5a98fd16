/*
 * Declares the on/off flag that effects share; an override must call this to keep it.
 */
#include "platform/render/ScreenEffect.h"

#include "platform/core/Fields.h"

namespace platform {

void ScreenEffect::DeclareFields(FieldVisitor& fields) { fields("active", active_); }

}  // namespace platform
