#pragma once

#include <chrono>
#include <optional>

#include "platform/core/FrameClock.h"

namespace platform {

// A live window's pace: each frame lasts the real time since the previous one began (the first
// one a sixtieth of a second), and begins no sooner than the application's target frame rate
// (Device::TargetFrameRate; 0 or less: none) and, for a window shown in step with its display
// (vsync), the display's refresh rate allow. So a window runs at the display's pace even where
// the display does not hold its swaps to the refresh (Xvfb, SDL's offscreen driver), and a target
// above that rate (the frame counter's 5000) lifts only the application's own cap. The wait
// sleeps until shortly before the frame is due and yields the rest, so it does not spin a core.
// The engine caps a long hitch.
class MeasuredFrameClock final : public FrameClock {
 public:
  explicit MeasuredFrameClock(bool inStepWithDisplay) : inStepWithDisplay_(inStepWithDisplay) {}

  float NextFrameTime() override;
  // The shortest time a frame may last now, in seconds; 0 for no limit.
  double ShortestFrame();

 private:
  using Clock = std::chrono::steady_clock;
  static void WaitUntil(Clock::time_point due);

  bool inStepWithDisplay_;
  int refreshRate_ = 0;  // looked up once the window's display is known
  std::optional<Clock::time_point> last_;
};

}  // namespace platform
