/*
 * Drives a composite's tick: abort checks come first, then the derived class advances from
 * current_. An abort moves current_ back and stores the changed answer, which Answer() hands out
 * once instead of running that child again.
 */
#include "platform/behaviour/CompositeTask.h"

namespace platform {

void CompositeTask::OnStart() {
  // Answers up to the primed position stay, so they can still be watched: primed at 1, children 0
  // and 1 keep theirs and those from 2 on forget.
  const std::size_t keep = primed_ ? primedPosition_ + 1 : 0;
  for (std::size_t i = keep; i < ChildCount(); ++i) At(i).ForgetAnswer();
  current_ = primed_ ? primedPosition_ : 0;
  hasPending_ = primed_;
  primed_ = false;
}

TaskStatus CompositeTask::OnTick() {
  CheckAborts();
  return Advance();
}

TaskStatus CompositeTask::Answer() {
  if (hasPending_) {
    hasPending_ = false;
    return pending_;
  }
  return At(current_).Run();
}

CompositeTask::Change CompositeTask::RecheckConditions(std::size_t end) {
  for (std::size_t i = 0; i < end && i < ChildCount(); ++i) {
    Task& child = At(i);
    if (!child.IsConditional() || !child.HasAnswered()) continue;
    const TaskStatus before = child.LastStatus();
    const TaskStatus now = child.Run();
    if (now != before) return {true, i, now};
  }
  return {};
}

void CompositeTask::CheckAborts() {
  if (!TakesAborts() || current_ >= ChildCount() || !At(current_).IsRunning()) return;
  if (AbortsSelf()) {
    // With child 2 running, if child 0 turns from Success to Failure, child 2 is interrupted and
    // the run resumes at 0 with Failure pending.
    const Change change = RecheckConditions(current_);
    if (change.changed) {
      At(current_).Interrupt();
      current_ = change.position;
      hasPending_ = true;
      pending_ = change.status;
      return;
    }
  }
  for (std::size_t i = 0; i < current_; ++i) {
    CompositeTask* earlier = At(i).AsComposite();
    if (!earlier || !earlier->AbortsLowerPriority() || earlier->IsRunning()) continue;
    const Change change = earlier->RecheckConditions(earlier->ChildCount());
    if (!change.changed) continue;
    At(current_).Interrupt();
    current_ = i;
    // The earlier composite is only primed here; its next OnStart consumes this.
    earlier->Prime(change.position, change.status);
    return;
  }
}

void CompositeTask::Prime(std::size_t position, TaskStatus status) {
  primed_ = true;
  primedPosition_ = position;
  pending_ = status;
}

}  // namespace platform
