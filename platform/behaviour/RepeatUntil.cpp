/*
 * One class serves two registered tasks that differ only in the awaited answer.
 */
#include "platform/behaviour/RepeatUntil.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

// The factory supplies the constructor argument that sets the awaited answer.
static const RegisterTask<RepeatUntil> untilSuccess("UntilSuccess", "Decorators",
                                                    [] { return std::make_unique<RepeatUntil>(TaskStatus::Success); });
static const RegisterTask<RepeatUntil> untilFailure("UntilFailure", "Decorators",
                                                    [] { return std::make_unique<RepeatUntil>(TaskStatus::Failure); });

TaskStatus RepeatUntil::OnTick() {
  // The other final answer also gives Running, so the child runs again next tick.
  return Decorated().Run() == until_ ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace platform
