#pragma once

#include "platform/behaviour/ActionTask.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshAgent.h"

namespace platform {

// Holds the agent on the tree's object where it is (registered as "Stop"); fails without one.
class StopMoving : public ActionTask {
 public:
  TaskStatus OnTick() override;

 private:
  Ref<NavMeshAgent> agent_;
};

}  // namespace platform
