/*
 * Swaps the child's final answers and passes Running through, so an unfinished child keeps this
 * task running and is run again next tick.
 */
#include "platform/behaviour/Inverter.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Inverter> registration("Inverter", "Decorators");

TaskStatus Inverter::OnTick() {
  switch (Decorated().Run()) {
    case TaskStatus::Success:
      return TaskStatus::Failure;
    case TaskStatus::Failure:
      return TaskStatus::Success;
    case TaskStatus::Running:
      break;
  }
  return TaskStatus::Running;
}

}  // namespace platform
