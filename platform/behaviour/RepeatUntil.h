#pragma once

#include "platform/behaviour/DecoratorTask.h"

namespace platform {

// Runs its child again (one run starting per tick) until it answers `until`, then succeeds.
// Registered as UntilSuccess and UntilFailure.
class RepeatUntil : public DecoratorTask {
 public:
  explicit RepeatUntil(TaskStatus until) : until_(until) {}
  TaskStatus OnTick() override;

 private:
  TaskStatus until_;
};

}  // namespace platform
