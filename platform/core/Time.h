#pragma once

#include <cstdint>

namespace platform {

// The current engine's clock, as game code reads it.
struct Time {
  // Scaled frame time at this moment (the fixed step time inside a physics step).
  static float FrameTime();
  static float RealFrameTime();
  static float FixedStepTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::int64_t FrameCount();
};

}  // namespace platform
