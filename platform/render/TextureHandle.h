#pragma once

#include <cstdint>

namespace platform {

// Names a temporary texture of the render pipeline; empty (0) until one is allocated for it.
struct TextureHandle {
  std::uint64_t id = 0;
  bool IsSet() const { return id != 0; }
};

}  // namespace platform
