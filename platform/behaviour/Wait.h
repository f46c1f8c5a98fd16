#pragma once

#include "platform/behaviour/ActionTask.h"
#include "platform/behaviour/Shared.h"

namespace platform {

// Runs for `waitTime` seconds of scaled time from its start (with `randomWait`, a time drawn
// from `randomWaitMin`..`randomWaitMax` at each start), then succeeds.
class Wait : public ActionTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  void OnStart() override;
  TaskStatus OnTick() override;

 private:
  Shared<float> waitTime_{1.0f};
  bool randomWait_ = false;
  Shared<float> randomWaitMin_{1.0f};
  Shared<float> randomWaitMax_{1.0f};
  double startTime_ = 0.0;
  float duration_ = 0.0f;
};

}  // namespace platform
