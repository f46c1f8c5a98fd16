#pragma once

#include "platform/behaviour/ParentTask.h"

namespace platform {

// A task over exactly one child, whose answer it changes or repeats.
class DecoratorTask : public ParentTask {
 public:
  // A decorator over a conditional task answers a test itself.
  bool IsConditional() const override { return ChildCount() == 1 && Child(0).IsConditional(); }

 protected:
  Task& Decorated() const { return Child(0); }
};

}  // namespace platform
