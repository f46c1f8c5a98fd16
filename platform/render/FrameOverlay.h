#pragma once

namespace platform {

class RenderFrame;

// What a higher layer adds to each frame once the scene is gathered: the canvas drawn over it.
class FrameOverlay {
 public:
  virtual ~FrameOverlay() = default;
  virtual void GatherInto(RenderFrame& frame) = 0;
};

}  // namespace platform
