/*
 * Shared steering for movement tasks: OnStart resumes the agent, GoTo tests arrival before setting
 * a destination, and OnEnd may stop it.
 */
#include "platform/behaviour/MovementTask.h"

namespace platform {

void MovementTask::DeclareFields(FieldVisitor& fields) {
  fields("arriveDistance", arriveDistance_);
  fields("stopOnEnd", stopOnEnd_);
}

NavMeshAgent* MovementTask::Agent() {
  // The found agent is kept, and the search repeats only while the reference is empty.
  if (!agent_) agent_ = FindComponent<NavMeshAgent>();
  NavMeshAgent* agent = agent_.Get();
  return agent && agent->IsOnMesh() ? agent : nullptr;
}

void MovementTask::OnStart() {
  if (NavMeshAgent* agent = Agent()) agent->Resume();
}

void MovementTask::OnEnd() {
  if (!stopOnEnd_) return;
  if (NavMeshAgent* agent = Agent()) agent->Stop();
}

bool MovementTask::Arrived(const Vector3& destination) {
  const Vector3 offset = destination - Owner().GetTransform().Position();
  // Height is ignored: an offset of (3, 10, 4) counts as 5.
  return glm::length(Vector2(offset.x, offset.z)) <= arriveDistance_.Get(*this);
}

TaskStatus MovementTask::GoTo(const Vector3& destination) {
  NavMeshAgent* agent = Agent();
  if (!agent) return TaskStatus::Failure;
  if (Arrived(destination)) return TaskStatus::Success;
  return agent->SetDestination(destination) ? TaskStatus::Running : TaskStatus::Failure;
}

}  // namespace platform
