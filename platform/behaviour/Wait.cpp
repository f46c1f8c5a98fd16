/*
 * Measures the wait as the difference between two readings of the engine's scaled clock, so no
 * time is summed up tick by tick.
 */
#include "platform/behaviour/Wait.h"

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace platform {

static const RegisterTask<Wait> registration("Wait", "Utility");

void Wait::DeclareFields(FieldVisitor& fields) {
  fields("waitTime", waitTime_);
  fields("randomWait", randomWait_);
  fields("randomWaitMin", randomWaitMin_);
  fields("randomWaitMax", randomWaitMax_);
}

void Wait::OnStart() {
  startTime_ = Owner().EngineRef().ScaledTimeSinceStart();
  // Fixed here for the whole run: a shared variable that changes during the wait takes effect at
  // the next start.
  duration_ = randomWait_ ? Random::Range(randomWaitMin_.Get(*this), randomWaitMax_.Get(*this)) : waitTime_.Get(*this);
}

TaskStatus Wait::OnTick() {
  const double elapsed = Owner().EngineRef().ScaledTimeSinceStart() - startTime_;
  // The small margin absorbs rounding: a 1 second wait ends at 0.9999995 elapsed.
  return elapsed + 1e-6 >= duration_ ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace platform
