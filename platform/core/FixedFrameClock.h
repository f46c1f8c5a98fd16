#pragma once

#include "platform/core/FrameClock.h"

namespace platform {

// Every frame lasts the same time, whatever the wall clock says.
class FixedFrameClock final : public FrameClock {
 public:
  explicit FixedFrameClock(float frameTime) : frameTime_(frameTime) {}
  float NextFrameTime() override { return frameTime_; }

 private:
  float frameTime_;
};

}  // namespace platform
