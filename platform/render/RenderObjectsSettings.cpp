/*
 * Declares the whole record to a field visitor, with the filter, stencil and camera settings each
 * passed as one nested field.
 */
#include "platform/render/RenderObjectsSettings.h"

#include "platform/core/Fields.h"

namespace platform {

void RenderObjectsSettings::DeclareFields(FieldVisitor& fields) {
  // The string identifies the field to the visitor, so renaming the member does not require
  // changing it.
  fields("passTag", passTag);
  fields("timing", timing);
  fields("filterSettings", filterSettings);
  fields("overrideMaterial", overrideMaterial);
  fields("overrideMaterialPassIndex", overrideMaterialPassIndex);
  fields("overrideShader", overrideShader);
  fields("overrideShaderPassIndex", overrideShaderPassIndex);
  fields("overrideMode", overrideMode);
  fields("overrideDepthState", overrideDepthState);
  fields("depthCompareFunction", depthCompareFunction);
  fields("enableWrite", enableWrite);
  fields("stencilSettings", stencilSettings);
  fields("cameraSettings", cameraSettings);
}

}  // namespace platform
