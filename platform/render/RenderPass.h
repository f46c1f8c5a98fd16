#pragma once

#include "platform/render/RenderPassTiming.h"

namespace platform {

class RenderContext;
struct RenderingData;
struct TextureDescriptor;

// Base of the work a scene adds to a camera's drawing for one frame, by queueing it on the
// camera's pipeline renderer. For each camera that has it queued, the pipeline calls Configure
// with the description of the camera's target, then Execute, which records commands and hands
// them to the context. Its timing says where among the camera's drawing the commands run.
class RenderPass {
 public:
  virtual ~RenderPass() = default;

  RenderPassTiming Timing() const { return timing_; }
  void SetTiming(RenderPassTiming timing) { timing_ = timing; }

  virtual void Configure(const TextureDescriptor& /*cameraTarget*/) {}
  virtual void Execute(RenderContext& context, const RenderingData& data) = 0;

 private:
  RenderPassTiming timing_ = RenderPassTiming::AfterOpaques;
};

}  // namespace platform
