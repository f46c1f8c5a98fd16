#pragma once

#include <cstdint>

#include "platform/core/FrameClock.h"

namespace platform {

// A live window's pace: each frame lasts the real time since the previous one began (the first
// one a sixtieth of a second). The engine caps a long hitch.
class MeasuredFrameClock final : public FrameClock {
 public:
  float NextFrameTime() override;

 private:
  std::uint64_t last_ = 0;
};

}  // namespace platform
