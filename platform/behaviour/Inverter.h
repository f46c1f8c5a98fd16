#pragma once

#include "platform/behaviour/DecoratorTask.h"

namespace platform {

// Answers success for its child's failure and failure for its success.
class Inverter : public DecoratorTask {
 public:
  TaskStatus OnTick() override;
};

}  // namespace platform
