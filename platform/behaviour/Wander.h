#pragma once

#include <optional>

#include "platform/behaviour/MovementTask.h"

namespace platform {

// Walks to random reachable points within `wanderDistance`, one after another. It keeps running;
// it fails when the mesh offers no point.
class Wander : public MovementTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  void OnStart() override;
  TaskStatus OnTick() override;

 private:
  Shared<float> wanderDistance_{10.0f};
  std::optional<Vector3> goal_;
};

}  // namespace platform
