/*
 * The loop starts from current_, which stays on a child that answers Running; with no child left
 * to try, the answer is Failure.
 */
#include "platform/behaviour/Selector.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Selector> registration("Selector", "Composites");

TaskStatus Selector::Advance() {
  for (; current_ < ChildCount(); ++current_) {
    const TaskStatus status = Answer();
    if (status != TaskStatus::Failure) return status;
  }
  return TaskStatus::Failure;
}

}  // namespace platform
