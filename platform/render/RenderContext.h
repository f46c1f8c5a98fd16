#pragma once

#include <cstddef>

#include "platform/render/RenderPassTiming.h"

namespace platform {

class CommandBuffer;
class RenderFrame;

// What passes hand their recorded work to while one camera is being prepared: executing a command
// buffer adds its commands to that camera's view of the frame, at the timing of the running pass.
class RenderContext {
 public:
  RenderContext(RenderFrame& frame, std::size_t view) : frame_(frame), view_(view) {}

  void ExecuteCommandBuffer(const CommandBuffer& buffer);
  void SetTiming(RenderPassTiming timing) { timing_ = timing; }

 private:
  RenderFrame& frame_;
  std::size_t view_;
  RenderPassTiming timing_ = RenderPassTiming::AfterOpaques;
};

}  // namespace platform
