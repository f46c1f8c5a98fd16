#pragma once

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace platform {
class BehaviourTree;
class NavMeshAgent;
class RigidBody;
}  // namespace platform

// A monster's root component: it remembers the start pose and puts the monster back to it after a
// capture. It requires the tree component, the navigation agent and a rigid body on its object.
class Monster : public platform::Script {
 public:
  // Tree disabled (stopped or paused as its own setting says), agent off, the body sent back to the
  // start pose; both switched on again after 1 s of scaled time. Earlier resets' routines go on.
  // A monster not yet created (inactive since the load) has no start pose and is not moved.
  void ResetBehaviourAndPosition();

 protected:
  void OnCreate() override;

 private:
  platform::BehaviourTree& Behaviour();
  platform::NavMeshAgent& Agent();
  platform::RigidBody& Rigidbody();
  platform::Routine EnableBehaviourRoutine(float delay);

  platform::Ref<platform::BehaviourTree> _behaviour;
  platform::Ref<platform::NavMeshAgent> _agent;
  platform::Ref<platform::RigidBody> _rigidbody;
  platform::Vector3 _startPosition{0.0f};
  platform::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
