/*
 * Counts the child's finished runs in done_ and keeps running until the limit or an ending
 * failure.
 */
#include "platform/behaviour/Repeater.h"

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Fields.h"

namespace platform {

static const RegisterTask<Repeater> registration("Repeater", "Decorators");

void Repeater::DeclareFields(FieldVisitor& fields) {
  fields("count", count_);
  fields("repeatForever", repeatForever_);
  fields("endOnFailure", endOnFailure_);
}

TaskStatus Repeater::OnTick() {
  // A count of 0 succeeds without running the child.
  if (!repeatForever_ && done_ >= count_) return TaskStatus::Success;
  const TaskStatus status = Decorated().Run();
  if (status == TaskStatus::Running) return status;
  ++done_;
  // Tested before the count, so a failure on the last run still answers Failure.
  if (endOnFailure_ && status == TaskStatus::Failure) return TaskStatus::Failure;
  return !repeatForever_ && done_ >= count_ ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace platform
