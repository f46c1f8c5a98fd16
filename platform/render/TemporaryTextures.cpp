/*
 * Keeps the list of allocated textures and gives each a fresh id. A handle is only such an id, so
 * copies of it name the same allocation.
 */
#include "platform/render/TemporaryTextures.h"

#include <algorithm>

namespace platform {

bool TemporaryTextures::ReAllocateIfNeeded(TextureHandle& handle, const TextureDescriptor& descriptor,
                                           const TextureSampling& sampling) {
  if (const Allocation* held = Find(handle); held && held->descriptor == descriptor && held->sampling == sampling) {
    return false;
  }
  // Ids are not reused: a handle with id 1 that needs another size may get id 2, and a stale copy
  // holding 1 then finds nothing rather than the new texture.
  Release(handle);
  handle.id = nextId_++;
  allocations_.push_back({handle.id, descriptor, sampling});
  return true;
}

void TemporaryTextures::Release(TextureHandle& handle) {
  if (!handle.IsSet()) return;
  std::erase_if(allocations_, [&](const Allocation& a) { return a.id == handle.id; });
  handle.id = 0;
}

// The pointer leads into the vector, so it must not be kept across the next allocation or release.
const TemporaryTextures::Allocation* TemporaryTextures::Find(TextureHandle handle) const {
  auto it = std::find_if(allocations_.begin(), allocations_.end(), [&](const Allocation& a) { return a.id == handle.id; });
  return handle.IsSet() && it != allocations_.end() ? &*it : nullptr;
}

}  // namespace platform
