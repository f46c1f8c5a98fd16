#pragma once

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderQueueKind.h"

namespace platform {

class FieldVisitor;

// Which objects a render-objects pass draws. The standard surface material has one pass, named
// "Forward"; an empty list of pass names takes every object.
struct RenderObjectsFilter {
  RenderQueueKind renderQueueType = RenderQueueKind::Opaque;
  LayerMask layerMask = 0;
  std::vector<std::string> passNames;

  void DeclareFields(FieldVisitor& fields);
};

}  // namespace platform
