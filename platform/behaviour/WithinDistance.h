#pragma once

#include "platform/behaviour/ConditionalTask.h"
#include "platform/behaviour/Shared.h"

namespace platform {

// Succeeds while the target is no farther than `distance` from the tree's object.
class WithinDistance : public ConditionalTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  TaskStatus OnTick() override;

 private:
  Shared<Ref<Transform>> target_;
  Shared<float> distance_{5.0f};
};

}  // namespace platform
