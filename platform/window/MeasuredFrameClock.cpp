#include "platform/window/MeasuredFrameClock.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/device/Device.h"

namespace platform {
namespace {

// A display that does not say its rate, or no display yet, counts as a common 60 Hz one.
constexpr int kFallbackRefreshRate = 60;
// Sleeping may overshoot by about this much on a busy machine; the rest of the wait yields.
constexpr std::chrono::microseconds kSleepMargin(1000);

int DisplayRefreshRate() {
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) {
    return kFallbackRefreshRate;
  }
  return mode.refresh_rate;
}

}  // namespace

double MeasuredFrameClock::ShortestFrame() {
  const int target = Device::TargetFrameRate();
  double shortest = target > 0 ? 1.0 / target : 0.0;
  if (inStepWithDisplay_) {
    if (refreshRate_ == 0) refreshRate_ = DisplayRefreshRate();
    shortest = std::max(shortest, 1.0 / refreshRate_);
  }
  return shortest;
}

float MeasuredFrameClock::NextFrameTime() {
  if (!last_) {
    last_ = Clock::now();
    return 1.0f / 60.0f;
  }
  const auto shortest = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ShortestFrame()));
  WaitUntil(*last_ + shortest);
  const Clock::time_point now = Clock::now();
  const float seconds = std::chrono::duration<float>(now - *last_).count();
  last_ = now;
  return seconds;
}

void MeasuredFrameClock::WaitUntil(Clock::time_point due) {
  if (Clock::now() + kSleepMargin < due) std::this_thread::sleep_until(due - kSleepMargin);
  while (Clock::now() < due) std::this_thread::yield();
}

}  // namespace platform
