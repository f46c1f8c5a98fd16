/*
 * Declares the stencil settings under their member names. The values are declared whether or not
 * the override flag is on.
 */
#include "platform/render/StencilSettings.h"

#include "platform/core/Fields.h"

namespace platform {

void StencilSettings::DeclareFields(FieldVisitor& fields) {
  fields("overrideStencilState", overrideStencilState);
  fields("stencilReference", stencilReference);
  fields("stencilCompareFunction", stencilCompareFunction);
  fields("passOperation", passOperation);
  fields("failOperation", failOperation);
  fields("zFailOperation", zFailOperation);
}

}  // namespace platform
