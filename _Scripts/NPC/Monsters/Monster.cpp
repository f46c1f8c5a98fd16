/*
 * Records the monster's pose at creation and, on a reset, stops its behaviour tree and agent,
 * sends the body back to that pose and starts a routine that switches both on again. The three
 * components are looked up on first use and kept in cached references.
 */
#include "NPC/Monsters/Monster.h"

#include "platform/behaviour/BehaviourTree.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<Monster> registration(
    "Monster", platform::Requires<platform::BehaviourTree>("BehaviourTree"),
    platform::Requires<platform::NavMeshAgent>("NavMeshAgent"), platform::Requires<platform::RigidBody>("RigidBody"));

namespace {

template <class T>
T& Cached(platform::Ref<T>& cache, const platform::SceneObject& owner) {
  // The lookup runs again whenever the cached reference is empty, so the accessors work even
  // before OnCreate has run.
  if (!cache) cache = owner.Find<T>();
  return cache.Require();
}

}  // namespace

platform::BehaviourTree& Monster::Behaviour() { return Cached(_behaviour, Owner()); }
platform::NavMeshAgent& Monster::Agent() { return Cached(_agent, Owner()); }
platform::RigidBody& Monster::Rigidbody() { return Cached(_rigidbody, Owner()); }

void Monster::OnCreate() {
  _startPosition = OwnTransform().Position();
  _startRotation = OwnTransform().Rotation();
}

void Monster::ResetBehaviourAndPosition() {
  Behaviour().SetEnabled(false);
  platform::Trace::Post("monster reset", this);
  Agent().SetEnabled(false);
  // The pose is recorded at creation: a monster inactive since the load has none yet and stays
  // where the level placed it, to record that pose once it is activated.
  if (IsCreated()) {
    // The agent is already off here, so it does not steer the object while the body is sent back.
    Rigidbody().MovePosition(_startPosition);
    Rigidbody().MoveRotation(_startRotation);
  }
  StartRoutine(EnableBehaviourRoutine(1.0f));
}

platform::Routine Monster::EnableBehaviourRoutine(float delay) {
  co_await platform::Seconds(delay);
  // The reverse of the order in the reset: the agent is on before the tree, which may give it
  // orders, runs again.
  Agent().SetEnabled(true);
  Behaviour().SetEnabled(true);
  platform::Trace::Post("monster hunts again", this);
}
