#pragma once

#include "platform/render/TextureDescriptor.h"

namespace platform {

class Camera;
class CameraRenderer;

// What a pass learns about the camera it runs for.
struct RenderingData {
  Camera* camera = nullptr;
  CameraRenderer* renderer = nullptr;  // the camera's pipeline renderer
  TextureDescriptor cameraTarget;      // what the camera draws into
};

}  // namespace platform
