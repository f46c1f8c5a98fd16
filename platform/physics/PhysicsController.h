#pragma once

namespace platform {

// Something that steers bodies as part of the simulation (the first-person walker): the physics
// world calls it inside every physics step, in the order the controllers joined.
class PhysicsController {
 public:
  virtual ~PhysicsController() = default;
  // Before the bodies are placed and the step is simulated; `stepTime` is the fixed step.
  virtual void BeforeSimulation(float stepTime) = 0;
  // After the bodies' objects have followed the simulation, before trigger notifications.
  virtual void AfterSimulation() = 0;
};

}  // namespace platform
