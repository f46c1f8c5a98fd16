#pragma once

#include "platform/behaviour/CompositeTask.h"

namespace platform {

// Tries its children in order until one succeeds: succeeds with the first success, fails when
// all have failed. A failed child hands over to the next in the same tick.
class Selector : public CompositeTask {
 protected:
  TaskStatus Advance() override;
};

}  // namespace platform
