/*
 * Cycles an agent through waypoints: OnStart picks the nearest one present, and OnTick heads for
 * next_, stepping on whenever one is reached.
 */
#include "platform/behaviour/Patrol.h"

#include <limits>

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<Patrol> registration("Patrol", "Movement");

void Patrol::DeclareFields(FieldVisitor& fields) {
  MovementTask::DeclareFields(fields);
  fields("waypoints", waypoints_);
}

Transform* Patrol::Waypoint(std::size_t index) const { return waypoints_[index].Get(*this).Get(); }

void Patrol::OnStart() {
  MovementTask::OnStart();
  const Vector3 here = Owner().GetTransform().Position();
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < waypoints_.size(); ++i) {
    Transform* waypoint = Waypoint(i);
    if (!waypoint) continue;
    const float distance = glm::distance(here, waypoint->Position());
    if (distance < nearest) {
      nearest = distance;
      next_ = i;
    }
  }
}

TaskStatus Patrol::OnTick() {
  // One lap at most per tick, so the loop ends even if every waypoint is already within reach.
  for (std::size_t tried = 0; tried < waypoints_.size(); ++tried) {
    Transform* waypoint = Waypoint(next_);
    // A missing waypoint counts as reached and is passed over.
    const TaskStatus status = waypoint ? GoTo(waypoint->Position()) : TaskStatus::Success;
    if (status != TaskStatus::Success) return status;
    // Wraps round: with 3 waypoints, 2 is followed by 0.
    next_ = (next_ + 1) % waypoints_.size();
  }
  return waypoints_.empty() ? TaskStatus::Failure : TaskStatus::Running;
}

}  // namespace platform
