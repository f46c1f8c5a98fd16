#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/CustomCameraSettings.h"
#include "platform/render/DepthState.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueueKind.h"
#include "platform/render/StencilState.h"

namespace platform {

// Which of the scene's objects a drawing command draws again, and how: objects of a queue kind on
// the layers of the mask whose materials have one of the pass names (all when none are named),
// with an override material's pass in place of their own materials when one is set, and with
// depth and stencil states where they are given (the renderer's usual ones otherwise).
struct ObjectDrawSettings {
  RenderQueueKind queue = RenderQueueKind::Opaque;
  LayerMask layerMask = kAllLayers;
  std::vector<std::string> passNames;
  Ref<Material> overrideMaterial;
  int overrideMaterialPassIndex = 0;
  std::optional<DepthState> depth;
  std::optional<StencilState> stencil;
  CustomCameraSettings camera;
};

}  // namespace platform
