#include "platform/render/CommandBufferPool.h"

#include <algorithm>

namespace platform {

CommandBuffer& CommandBufferPool::Get() {
  if (free_.empty()) {
    buffers_.push_back(std::make_unique<CommandBuffer>());
    // Room for every buffer made lets Release put one back without allocating.
    free_.reserve(buffers_.size());
    return *buffers_.back();
  }
  CommandBuffer* buffer = free_.back();
  free_.pop_back();
  return *buffer;
}

void CommandBufferPool::Release(CommandBuffer& buffer) {
  // A second release is ignored; listing a buffer twice would lend it to two borrowers at once.
  if (std::find(free_.begin(), free_.end(), &buffer) != free_.end()) return;
  buffer.Clear();
  free_.push_back(&buffer);
}

}  // namespace platform
