/*
 * Adds the focus distance to the fields that the base effect declares.
 */
#include "platform/render/DepthOfField.h"

#include "platform/core/Fields.h"

namespace platform {

void DepthOfField::DeclareFields(FieldVisitor& fields) {
  ScreenEffect::DeclareFields(fields);
  fields("focusDistance", focusDistance_);
}

}  // namespace platform
