/*
 * Walks from one random point of the navigation mesh to the next. It answers Running or Failure
 * but never Success, so it goes on until a move fails, no point is found or the tree interrupts
 * it.
 */
#include "platform/behaviour/Wander.h"

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {

static const RegisterTask<Wander> registration("Wander", "Movement");

void Wander::DeclareFields(FieldVisitor& fields) {
  MovementTask::DeclareFields(fields);
  fields("wanderDistance", wanderDistance_);
}

void Wander::OnStart() {
  MovementTask::OnStart();
  // Drops the goal of an earlier run, so the first tick picks one around the present position.
  goal_.reset();
}

TaskStatus Wander::OnTick() {
  if (goal_) {
    const TaskStatus status = GoTo(*goal_);
    // Arrival falls through, and a new goal is picked in the same tick.
    if (status != TaskStatus::Success) return status;
  }
  const NavMesh* mesh = Owner().EngineRef().System<NavigationSystem>().Mesh();
  if (!mesh || !Agent()) return TaskStatus::Failure;
  goal_ = mesh->RandomPointAround(Owner().GetTransform().Position(), wanderDistance_.Get(*this));
  if (!goal_) return TaskStatus::Failure;
  const TaskStatus status = GoTo(*goal_);
  // A new goal that is already reached must not end the task; the next tick picks another.
  return status == TaskStatus::Success ? TaskStatus::Running : status;
}

}  // namespace platform
