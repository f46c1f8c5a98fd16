/*
 * Hands recorded commands over to one view of the frame.
 */
#include "platform/render/RenderContext.h"

#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderFrame.h"

namespace platform {

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  // Taken by value, so stamping the timing leaves the buffer's own commands unchanged.
  for (RenderCommand command : buffer.Commands()) {
    command.timing = timing_;
    frame_.AddCommand(view_, command);
  }
}

}  // namespace platform
