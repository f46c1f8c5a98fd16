/*
 * Exposes the camera override settings to a field visitor, each under the name of its member.
 */
#include "platform/render/CustomCameraSettings.h"

#include "platform/core/Fields.h"

namespace platform {

void CustomCameraSettings::DeclareFields(FieldVisitor& fields) {
  fields("overrideCamera", overrideCamera);
  fields("restoreCamera", restoreCamera);
  fields("offset", offset);
  fields("cameraFieldOfView", cameraFieldOfView);
}

}  // namespace platform
