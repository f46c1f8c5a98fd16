#pragma once

#include <cstdint>

#include "platform/render/TextureHandle.h"

namespace platform {

// What a recorded command reads from or draws into: the colour target of the camera being drawn,
// or a temporary texture.
struct RenderTarget {
  enum class Kind { CameraColor, Temporary };
  Kind kind = Kind::CameraColor;
  std::uint64_t texture = 0;  // temporary textures: the handle's id

  static RenderTarget CameraColor() { return {}; }
  static RenderTarget Temporary(TextureHandle handle) { return {Kind::Temporary, handle.id}; }
  bool operator==(const RenderTarget&) const = default;
};

}  // namespace platform
