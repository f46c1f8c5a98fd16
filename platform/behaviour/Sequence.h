#pragma once

#include "platform/behaviour/CompositeTask.h"

namespace platform {

// Runs its children in order while they succeed: fails at the first failure, succeeds when all
// have succeeded. A finished child hands over to the next in the same tick.
class Sequence : public CompositeTask {
 protected:
  TaskStatus Advance() override;
};

}  // namespace platform
