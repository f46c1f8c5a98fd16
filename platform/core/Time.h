#pragma once

#include <cstdint>

namespace platform {

// The current engine's clock, as game code reads it.
struct Time {
  // Elapsed time this close to a length counts as having reached it: float sums of frame times
  // drift by an ulp or so. Every comparison of elapsed time with a length uses it.
  static constexpr float kTolerance = 1e-5f;

  // Scaled frame time at this moment (the fixed step time inside a physics step).
  static float FrameTime();
  static float RealFrameTime();
  static float FixedStepTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::int64_t FrameCount();
};

}  // namespace platform
