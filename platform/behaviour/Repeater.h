#pragma once

#include "platform/behaviour/DecoratorTask.h"

namespace platform {

// Runs its child `count` times (or forever), one run starting per tick, then succeeds. With
// `endOnFailure` a failed run ends it with failure.
class Repeater : public DecoratorTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  void OnStart() override { done_ = 0; }
  TaskStatus OnTick() override;

 private:
  int count_ = 1;
  bool repeatForever_ = false;
  bool endOnFailure_ = false;
  int done_ = 0;
};

}  // namespace platform
