/*
 * Declares the intensity to the visitor after the base effect's own fields.
 */
#include "platform/render/LensDistortion.h"

#include "platform/core/Fields.h"

namespace platform {

void LensDistortion::DeclareFields(FieldVisitor& fields) {
  ScreenEffect::DeclareFields(fields);
  fields("intensity", intensity_);
}

}  // namespace platform
