#pragma once

#include "platform/behaviour/MovementTask.h"

namespace platform {

// Goes after a target transform, following it as it moves; succeeds on reaching it.
class Seek : public MovementTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  TaskStatus OnTick() override;

 private:
  Shared<Ref<Transform>> target_;
};

}  // namespace platform
