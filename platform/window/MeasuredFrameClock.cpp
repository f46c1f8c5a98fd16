/*
 * Turns differences between readings of SDL's performance counter into seconds. A last_ of 0 means
 * that no frame has been timed yet.
 */
#include "platform/window/MeasuredFrameClock.h"

#include <SDL.h>

namespace platform {

float MeasuredFrameClock::NextFrameTime() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float seconds = last_ == 0 ? 1.0f / 60.0f
                                   : static_cast<float>(static_cast<double>(now - last_) /
                                                        static_cast<double>(SDL_GetPerformanceFrequency()));
  last_ = now;
  return seconds;
}

}  // namespace platform
