/*
 * Ticks the child and turns its failure into success, while Running passes through so that the
 * child can finish.
 */
#include "platform/behaviour/ReturnSuccess.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<ReturnSuccess> registration("ReturnSuccess", "Decorators");

TaskStatus ReturnSuccess::OnTick() {
  return Decorated().Run() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
}

}  // namespace platform
