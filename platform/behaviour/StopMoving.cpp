/*
 * Finds the agent at the first tick and keeps the reference, searching again whenever it is empty.
 */
#include "platform/behaviour/StopMoving.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<StopMoving> registration("Stop", "Movement");

TaskStatus StopMoving::OnTick() {
  if (!agent_) agent_ = FindComponent<NavMeshAgent>();
  if (!agent_) return TaskStatus::Failure;
  agent_->Stop();
  return TaskStatus::Success;
}

}  // namespace platform
