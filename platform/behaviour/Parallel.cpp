/*
 * Keeps one status per child, reset at each start, so that children finish independently across
 * ticks.
 */
#include "platform/behaviour/Parallel.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Parallel> registration("Parallel", "Composites");

void Parallel::OnStart() {
  CompositeTask::OnStart();
  statuses_.assign(ChildCount(), TaskStatus::Running);
}

TaskStatus Parallel::Advance() {
  bool allDone = true;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    // Children that already succeeded are not run again.
    if (statuses_[i] != TaskStatus::Running) continue;
    statuses_[i] = Child(i).Run();
    if (statuses_[i] == TaskStatus::Failure) {
      // A failure ends the pass at once, so later children are not run in this tick.
      InterruptChildren();
      return TaskStatus::Failure;
    }
    allDone = allDone && statuses_[i] == TaskStatus::Success;
  }
  return allDone ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace platform
