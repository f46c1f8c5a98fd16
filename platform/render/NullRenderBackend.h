#pragma once

#include "platform/render/RenderBackend.h"

namespace platform {

// The headless backend: the frame is gathered and its cameras' passes run as for a window, and
// nothing of it is drawn.
class NullRenderBackend final : public RenderBackend {
 public:
  void Draw(const RenderFrame&) override {}
};

}  // namespace platform
