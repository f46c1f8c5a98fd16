/*
 * Steers the agent directly away from the target, choosing a new destination each tick from the
 * current positions until the distance is reached.
 */
#include "platform/behaviour/Flee.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Flee> registration("Flee", "Movement");

void Flee::DeclareFields(FieldVisitor& fields) {
  MovementTask::DeclareFields(fields);
  fields("target", target_);
  fields("fleedDistance", fleedDistance_);
  fields("lookAhead", lookAhead_);
}

TaskStatus Flee::OnTick() {
  const Ref<Transform>& target = target_.Get(*this);
  NavMeshAgent* agent = Agent();
  if (!target || !agent) return TaskStatus::Failure;
  const Vector3 here = Owner().GetTransform().Position();
  Vector3 away = here - target->Position();
  // Height is dropped, so only distance across the ground counts.
  away.y = 0.0f;
  if (glm::length(away) >= fleedDistance_.Get(*this)) return TaskStatus::Success;
  // Standing on the target gives no direction to normalise, so forward is used.
  const Vector3 direction = glm::length(away) > 1e-4f ? glm::normalize(away) : Owner().GetTransform().Forward();
  // At 4 metres away with a lookAhead of 5, the destination lies 9 metres from the target.
  return agent->SetDestination(here + direction * lookAhead_.Get(*this)) ? TaskStatus::Running : TaskStatus::Failure;
}

}  // namespace platform
