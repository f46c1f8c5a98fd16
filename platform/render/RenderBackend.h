#pragma once

namespace platform {

class RenderFrame;

// What draws a gathered frame: the window's GPU renderer. A headless run has none.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
};

}  // namespace platform
