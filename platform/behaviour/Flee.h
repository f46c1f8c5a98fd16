#pragma once

#include "platform/behaviour/MovementTask.h"

namespace platform {

// Runs away from a target, `lookAhead` metres at a time; succeeds once `fleedDistance` away.
class Flee : public MovementTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  TaskStatus OnTick() override;

 private:
  Shared<Ref<Transform>> target_;
  Shared<float> fleedDistance_{10.0f};
  Shared<float> lookAhead_{5.0f};
};

}  // namespace platform
