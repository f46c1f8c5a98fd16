#pragma once

#include <string_view>

#include "platform/core/Log.h"

namespace platform {

// Where a run of the game shows what happens: the engine log as it is written, and a short trace
// of the run (scene loads, time-scale changes, keys). Headless runs print them; a window may
// show them its own way.
class GameOutput {
 public:
  virtual ~GameOutput() = default;
  virtual void Log(const LogLine& line) = 0;
  virtual void Trace(std::string_view text) = 0;
};

}  // namespace platform
