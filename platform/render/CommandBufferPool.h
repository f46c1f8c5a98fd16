#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/CommandBuffer.h"

namespace platform {

// Command buffers to borrow for one recording: Get hands out an empty one, Release takes it back
// cleared for the next borrower. The pool keeps every buffer it made.
class CommandBufferPool {
 public:
  CommandBuffer& Get();
  void Release(CommandBuffer& buffer);
  std::size_t Made() const { return buffers_.size(); }
  std::size_t Lent() const { return buffers_.size() - free_.size(); }

 private:
  std::vector<std::unique_ptr<CommandBuffer>> buffers_;
  std::vector<CommandBuffer*> free_;
};

}  // namespace platform
