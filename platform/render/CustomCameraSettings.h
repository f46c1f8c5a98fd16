#pragma once

#include "platform/core/MathTypes.h"

namespace platform {

class FieldVisitor;

// A different view for the objects a pass draws: the camera moved by an offset in its own space
// and given its own opening angle; restored afterwards, or kept for the rest of the camera's drawing.
struct CustomCameraSettings {
  bool overrideCamera = false;
  bool restoreCamera = true;
  Vector3 offset{0.0f};
  float cameraFieldOfView = 60.0f;

  bool operator==(const CustomCameraSettings&) const = default;
  void DeclareFields(FieldVisitor& fields);
};

}  // namespace platform
