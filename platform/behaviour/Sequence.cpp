/*
 * The loop starts from current_, which stays on a child that answers Running; a sequence with no
 * children succeeds at once.
 */
#include "platform/behaviour/Sequence.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Sequence> registration("Sequence", "Composites");

TaskStatus Sequence::Advance() {
  for (; current_ < ChildCount(); ++current_) {
    const TaskStatus status = Answer();
    if (status != TaskStatus::Success) return status;
  }
  return TaskStatus::Success;
}

}  // namespace platform
