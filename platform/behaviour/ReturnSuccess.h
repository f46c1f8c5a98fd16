#pragma once

#include "platform/behaviour/DecoratorTask.h"

namespace platform {

// Succeeds whenever its child finishes, whatever it answered.
class ReturnSuccess : public DecoratorTask {
 public:
  TaskStatus OnTick() override;
};

}  // namespace platform
