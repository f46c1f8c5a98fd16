/*
 * Declares the active flag, which derived effects list before their own fields.
 */
#include "platform/ScreenEffect.h"

#include "platform/Fields.h"

namespace platform {

void ScreenEffect::DeclareFields(FieldVisitor& fields) { fields("active", active_); }

}  // namespace platform
