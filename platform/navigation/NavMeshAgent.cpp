/*
 * Gives a scene object a navigation agent by keeping its settings and stopped flag and passing
 * each request on to the engine's NavigationSystem. The agent joins that system when it becomes
 * active and leaves it when it becomes inactive. Movement itself is not worked out here: distance
 * and velocity are asked of the system on each call.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<NavMeshAgent> registration("NavMeshAgent", OnePerObject);

NavMeshAgent::~NavMeshAgent() = default;

NavigationSystem& NavMeshAgent::System() const { return Owner().EngineRef().System<NavigationSystem>(); }

bool NavMeshAgent::SetDestination(const Vector3& destination) { return System().SetDestination(*this, destination); }

void NavMeshAgent::Stop() {
  // Repeated calls end here, so the system hears of a stop once until Resume clears the flag.
  if (stopped_) return;
  stopped_ = true;
  System().Halt(*this);
}

void NavMeshAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  System().Proceed(*this);
}

float NavMeshAgent::RemainingDistance() const { return System().RemainingDistance(*this); }

bool NavMeshAgent::Warp(const Vector3& position) { return System().Warp(*this, position); }

Vector3 NavMeshAgent::Velocity() const { return System().Velocity(*this); }

void NavMeshAgent::SetSpeed(float speed) {
  // Stored before the call, because the system is handed the agent and not the new number.
  speed_ = speed;
  System().ParametersChanged(*this);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration_ = acceleration;
  System().ParametersChanged(*this);
}

void NavMeshAgent::ActivityChanged(bool active) {
  if (active) {
    System().Join(*this);
  } else {
    System().Leave(*this);
  }
}

void NavMeshAgent::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("speed", speed_);
  fields("angularSpeed", angularSpeed_);
  fields("acceleration", acceleration_);
  fields("stoppingDistance", stoppingDistance_);
  fields("radius", radius_);
  fields("height", height_);
}

}  // namespace platform
