#pragma once

#include "platform/behaviour/ActionTask.h"
#include "platform/behaviour/Shared.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshAgent.h"

namespace platform {

// Base of the stock movement tasks: they steer the NavMeshAgent on the tree's own object, fail
// without one (or off the mesh), count as arrived within `arriveDistance` across the ground,
// and with `stopOnEnd` (the default) hold the agent when they end.
class MovementTask : public ActionTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  void OnStart() override;
  void OnEnd() override;

 protected:
  // The agent, when it is on the mesh.
  NavMeshAgent* Agent();
  bool Arrived(const Vector3& destination);
  // Sets the destination; running while on the way, success once arrived.
  TaskStatus GoTo(const Vector3& destination);

 private:
  Ref<NavMeshAgent> agent_;
  Shared<float> arriveDistance_{0.5f};
  bool stopOnEnd_ = true;
};

}  // namespace platform
