/*
 * Adds the intensity to the fields declared by the screen effect base.
 */
#include "platform/LensDistortion.h"

#include "platform/Fields.h"

namespace platform {

void LensDistortion::DeclareFields(FieldVisitor& fields) {
  ScreenEffect::DeclareFields(fields);
  fields("intensity", intensity_);
}

}  // namespace platform
