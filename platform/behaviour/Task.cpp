#include "platform/behaviour/Task.h"

#include "platform/behaviour/BehaviourTree.h"
#include "platform/core/Trace.h"

namespace platform {

Task::~Task() = default;

SceneObject& Task::Owner() const { return tree_->Owner(); }

// Once the tree has been stopped inside the pass, the stop has already ended every running task:
// the rest of the pass starts, ticks and ends nothing, and its parents take "running" and go no
// further.
TaskStatus Task::Run() {
  if (tree_->StoppedInTick()) return TaskStatus::Running;
  const bool starting = !running_;
  if (starting) {
    running_ = true;
    OnStart();
    if (tree_->StoppedInTick()) return TaskStatus::Running;
  }
  const TaskStatus status = OnTick();
  if (tree_->StoppedInTick()) return TaskStatus::Running;
  last_ = status;
  answered_ = true;
  if (status != TaskStatus::Running) {
    running_ = false;
    OnEnd();
  } else if (starting) {
    TellEntered();
  }
  return status;
}

// A branch is entered when it goes on running from its first tick: one whose condition turns it
// away at once was only tried. Only a task labelled in its tree file is a branch worth naming.
void Task::TellEntered() const {
  if (Trace::Listening() && name_ != kind_) Trace::Post("tree branch entered", tree_, name_);
}

// Running children end before their parent's OnEnd; an idle task is left alone.
void Task::Interrupt() {
  if (!running_) return;
  InterruptChildren();
  running_ = false;
  OnEnd();
}

}  // namespace platform
