#pragma once

namespace platform {

// The size of the screen the game draws on, in pixels: the window's drawable size in a windowed
// run (set by the render system from the window's size before each frame is gathered), 1920 by
// 1080 headless.
class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  // At least one pixel each way.
  static void SetSize(int width, int height);

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
};

}  // namespace platform
