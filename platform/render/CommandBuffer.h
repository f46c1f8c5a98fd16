#pragma once

#include <span>
#include <vector>

#include "platform/render/RenderCommand.h"

namespace platform {

// A list of drawing work recorded by a pass, carried out when the render context executes it.
// Clearing keeps its room, so a buffer reused from the pool records without allocating.
class CommandBuffer {
 public:
  // Draws `source` over the whole of `destination` through pass `pass` of `material`.
  void FullScreenCopy(RenderTarget source, RenderTarget destination, const Material* material, int pass);
  // The settings are read when the buffer is executed; the frame keeps their values of that moment.
  void DrawObjects(const ObjectDrawSettings& settings);
  void Clear() { commands_.clear(); }
  std::span<const RenderCommand> Commands() const { return commands_; }

 private:
  std::vector<RenderCommand> commands_;
};

}  // namespace platform
