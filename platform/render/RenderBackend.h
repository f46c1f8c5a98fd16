#pragma once

#include <optional>

namespace platform {

class RenderFrame;

// A size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
};

// What consumes a gathered frame: the window's GPU renderer, or headless the null backend.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The size of the screen it draws on, when it has one: the cameras are fitted to it before
  // each frame is gathered. None leaves the cameras' sizes as the scene set them.
  virtual std::optional<PixelSize> ScreenSize() const { return std::nullopt; }
};

}  // namespace platform
