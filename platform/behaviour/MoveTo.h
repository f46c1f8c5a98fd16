#pragma once

#include "platform/behaviour/MovementTask.h"

namespace platform {

// Goes to a position; succeeds on reaching it.
class MoveTo : public MovementTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  TaskStatus OnTick() override { return GoTo(position_.Get(*this)); }

 private:
  Shared<Vector3> position_;
};

}  // namespace platform
