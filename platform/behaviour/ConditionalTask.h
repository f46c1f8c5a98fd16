#pragma once

#include "platform/behaviour/Task.h"

namespace platform {

// A task that answers a test; composites with conditional aborts watch these.
class ConditionalTask : public Task {
 public:
  bool IsConditional() const override { return true; }
};

}  // namespace platform
