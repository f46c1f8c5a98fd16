/*
 * Lists the focus distance after the fields declared by the screen effect base.
 */
#include "platform/DepthOfField.h"

#include "platform/Fields.h"

namespace platform {

void DepthOfField::DeclareFields(FieldVisitor& fields) {
  ScreenEffect::DeclareFields(fields);
  fields("focusDistance", focusDistance_);
}

}  // namespace platform
