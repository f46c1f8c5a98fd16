/*
 * Reads the target's position afresh on each tick, so the goal follows a moving transform; an
 * empty target reference fails the task.
 */
#include "platform/behaviour/Seek.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Seek> registration("Seek", "Movement");

void Seek::DeclareFields(FieldVisitor& fields) {
  MovementTask::DeclareFields(fields);
  fields("target", target_);
}

TaskStatus Seek::OnTick() {
  const Ref<Transform>& target = target_.Get(*this);
  if (!target) return TaskStatus::Failure;
  return GoTo(target->Position());
}

}  // namespace platform
