#pragma once

#include "platform/render/RenderPassTiming.h"
#include "platform/render/RenderTarget.h"

namespace platform {

class Material;
struct ObjectDrawSettings;

// One piece of recorded drawing work: a full-screen copy from one target into another through a
// pass of a material, or a drawing of chosen objects.
struct RenderCommand {
  enum class Kind { FullScreenCopy, DrawObjects };
  Kind kind = Kind::FullScreenCopy;
  RenderPassTiming timing = RenderPassTiming::AfterOpaques;
  RenderTarget source;
  RenderTarget destination;
  const Material* material = nullptr;
  int pass = 0;
  const ObjectDrawSettings* objects = nullptr;  // DrawObjects: owned by the pass that recorded it
};

}  // namespace platform
