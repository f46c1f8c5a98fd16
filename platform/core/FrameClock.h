#pragma once

namespace platform {

// Paces a run of the game: the real time that each frame lasts. A headless run uses a fixed
// frame time; a window measures it.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // The real frame time of the next frame, in seconds.
  virtual float NextFrameTime() = 0;
};

}  // namespace platform
