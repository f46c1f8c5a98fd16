#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/TemporaryTextures.h"
#include "platform/window/GlTarget.h"

namespace platform {

// The GPU side of the render pipeline's temporary textures: made at first use with the
// allocation's size and sampling, dropped once the pipeline has released them.
class GlTemporaryTextures {
 public:
  // Drops the targets whose allocations are gone.
  void Sync(const TemporaryTextures& textures);
  // The target of an allocation, made if need be; null for an id that is not allocated.
  GlTarget* Of(const TemporaryTextures& textures, std::uint64_t id);

 private:
  static void ApplySampling(const GlTarget& target, const TextureSampling& sampling);

  std::unordered_map<std::uint64_t, std::unique_ptr<GlTarget>> targets_;
};

}  // namespace platform
