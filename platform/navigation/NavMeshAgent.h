#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

class NavigationSystem;

// Moves its scene object over the level's navigation mesh, steered among the other agents. Each
// frame, after the per-frame hooks and the tree ticks, it writes its object's world position (and turns the object
// toward where it goes); a kinematic rigid body on the object follows.
// Switched off it stops where it is and forgets its destination; switched on it is placed at the
// point of the mesh nearest to its object's position. One that cannot be placed logs a warning
// naming its object and stays where it is until it is switched on again or warped.
class NavMeshAgent : public Behaviour {
 public:
  ~NavMeshAgent() override;

  // Asks for a path to the point of the mesh nearest to `destination` (the nearest reachable one
  // when it lies off the mesh or out of reach). False when the agent is not on the mesh.
  bool SetDestination(const Vector3& destination);
  // Holds the agent where it is, keeping its destination; Resume takes the path up again.
  void Stop();
  void Resume();
  bool IsStopped() const { return stopped_; }
  // Whether it has a destination to follow (also while stopped, or arrived within the stopping
  // distance).
  bool HasPath() const { return destination_.has_value(); }
  // Along the path, from the agent to its destination; 0 without a path.
  float RemainingDistance() const;
  // Puts the agent at the mesh point nearest to `position`, without a path. False (and nothing
  // changes) when there is no mesh near it.
  bool Warp(const Vector3& position);
  bool IsOnMesh() const { return crowdIndex_ >= 0; }
  Vector3 Velocity() const;

  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float Radius() const { return radius_; }
  float Height() const { return height_; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void ActivityChanged(bool active) override;

 private:
  friend class NavigationSystem;
  NavigationSystem& System() const;

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;

  int crowdIndex_ = -1;
  bool joined_ = false;
  bool stopped_ = false;
  bool arrived_ = false;
  std::optional<Vector3> destination_;  // the mesh point it goes to
  Vector3 asked_{0.0f};                 // the point asked for, which may lie off the mesh
};

}  // namespace platform
