#pragma once

#include <vector>

#include "platform/behaviour/CompositeTask.h"

namespace platform {

// Ticks every unfinished child each tick, in order: fails as soon as one fails (interrupting the
// others), succeeds once all have succeeded. It takes no conditional aborts.
class Parallel : public CompositeTask {
 public:
  bool TakesAborts() const override { return false; }
  void OnStart() override;

 protected:
  TaskStatus Advance() override;

 private:
  std::vector<TaskStatus> statuses_;
};

}  // namespace platform
