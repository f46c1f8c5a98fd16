#pragma once

#include <span>
#include <vector>

#include "platform/render/RenderTarget.h"

namespace platform {

class RenderPass;

// A camera's part of the render pipeline: the passes queued for the frame about to be drawn,
// in queueing order (a pass queued twice runs twice). The queue empties once the frame is drawn.
class CameraRenderer {
 public:
  // The pass is not owned; it must live until the frame is drawn.
  void EnqueuePass(RenderPass& pass) { queued_.push_back(&pass); }
  std::span<RenderPass* const> QueuedPasses() const { return queued_; }
  void ClearQueue() { queued_.clear(); }
  // Where the camera's picture is drawn, for passes that read or change it.
  RenderTarget CameraColorTarget() const { return RenderTarget::CameraColor(); }

 private:
  std::vector<RenderPass*> queued_;
};

}  // namespace platform
