/*
 * Drives a task's life cycle: Run and Interrupt share running_, so OnEnd follows only a run that
 * was started.
 */
#include "platform/behaviour/Task.h"

#include "platform/behaviour/BehaviourTree.h"

namespace platform {

Task::~Task() = default;

SceneObject& Task::Owner() const { return tree_->Owner(); }

TaskStatus Task::Run() {
  if (!running_) {
    running_ = true;
    OnStart();
  }
  const TaskStatus status = OnTick();
  last_ = status;
  answered_ = true;
  if (status != TaskStatus::Running) {
    running_ = false;
    OnEnd();
  }
  return status;
}

// Running children end before their parent's OnEnd; an idle task is left alone.
void Task::Interrupt() {
  if (!running_) return;
  InterruptChildren();
  running_ = false;
  OnEnd();
}

}  // namespace platform
