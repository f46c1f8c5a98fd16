#pragma once

#include <cstddef>

#include "platform/behaviour/ParentTask.h"

namespace platform {

// A task that runs its children in an order of its own. Its conditional aborts watch its direct
// conditional children: with Self, while a later child of its own runs; with LowerPriority, while
// a later child of its parent runs. When a watched answer changes, the running task is
// interrupted (its end hook runs) in that tick and the run goes on from the changed child,
// which is not asked twice.
class CompositeTask : public ParentTask {
 public:
  AbortType Abort() const { return abort_; }
  void SetAbort(AbortType abort) { abort_ = abort; }
  bool AbortsSelf() const { return abort_ == AbortType::Self || abort_ == AbortType::Both; }
  bool AbortsLowerPriority() const { return abort_ == AbortType::LowerPriority || abort_ == AbortType::Both; }
  CompositeTask* AsComposite() override { return this; }
  // Whether the composite's order lets conditional aborts work (a parallel has none).
  virtual bool TakesAborts() const { return true; }

  void OnStart() override;
  TaskStatus OnTick() final;

 protected:
  // Goes on from `current_`, taking the child's answer through Answer().
  virtual TaskStatus Advance() = 0;
  // The child at a position of the composite's order.
  virtual Task& At(std::size_t position) const { return Child(position); }
  // The answer of the child at `current_`: the one already known from a re-check, or a run.
  TaskStatus Answer();
  bool Primed() const { return primed_; }

  std::size_t current_ = 0;

 private:
  struct Change {
    bool changed = false;
    std::size_t position = 0;
    TaskStatus status = TaskStatus::Failure;
  };
  // Asks again the conditional children before `end` that answered since the composite started.
  Change RecheckConditions(std::size_t end);
  void CheckAborts();
  // Starts over at `position`, whose answer is known.
  void Prime(std::size_t position, TaskStatus status);

  AbortType abort_ = AbortType::None;
  bool primed_ = false;
  std::size_t primedPosition_ = 0;
  bool hasPending_ = false;
  TaskStatus pending_ = TaskStatus::Failure;
};

}  // namespace platform
