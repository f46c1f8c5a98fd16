/*
 * Measures the straight-line distance from the tree's object to the target anew on each tick and
 * answers at once, without a running state: a missing target fails, and a distance equal to the
 * limit succeeds.
 */
#include "platform/behaviour/WithinDistance.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<WithinDistance> registration("WithinDistance", "Perception");

void WithinDistance::DeclareFields(FieldVisitor& fields) {
  fields("target", target_);
  fields("distance", distance_);
}

TaskStatus WithinDistance::OnTick() {
  const Ref<Transform>& target = target_.Get(*this);
  if (!target) return TaskStatus::Failure;
  const float distance = glm::distance(Owner().GetTransform().Position(), target->Position());
  return distance <= distance_.Get(*this) ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace platform
