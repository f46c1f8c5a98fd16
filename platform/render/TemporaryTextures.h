#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/TextureDescriptor.h"
#include "platform/render/TextureHandle.h"
#include "platform/render/TextureSampling.h"

namespace platform {

// The render pipeline's textures that passes allocate for their own use. Only their description
// lives here; a render backend makes the pictures on first use and drops those released.
class TemporaryTextures {
 public:
  struct Allocation {
    std::uint64_t id = 0;
    TextureDescriptor descriptor;
    TextureSampling sampling;
  };

  // Gives the handle a texture of this description and sampling unless its texture already has
  // both; a texture it held is released first. True when a texture was allocated.
  bool ReAllocateIfNeeded(TextureHandle& handle, const TextureDescriptor& descriptor, const TextureSampling& sampling);
  // Releases the handle's texture and empties the handle; an empty handle is left as it is.
  void Release(TextureHandle& handle);
  // The handle's texture, or null when it has none (never allocated, or released).
  const Allocation* Find(TextureHandle handle) const;
  std::size_t Count() const { return allocations_.size(); }

 private:
  std::vector<Allocation> allocations_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
