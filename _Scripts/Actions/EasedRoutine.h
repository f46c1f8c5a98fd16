#pragma once

#include "Actions/StepReferences.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

// What advances an animated step: the end of every frame by the scaled frame time, or every
// physics step by the fixed step time.
enum class EaseClock { Frame, PhysicsStep };

// Writes the error line for a step that is to animate without an easing curve.
void ReportMissingCurve(const platform::Component& step);

// The timed routine shared by the animated steps. Each pass calls write(c, false) with c the
// eased fraction of `animTime` gone, clamped to 0..1, takes the pass's time off the timer and
// waits; the pass after the timer has run out (within the time tolerance of zero, below it or not
// a number) calls
// write(1, true), which puts the end state exactly, then complete(). The first pass runs inside
// the starting call. `animTime` and `ease` are the step's own fields, read again at every pass.
// write returns false when a reference it needs is gone: the step then completes where it is.
template <class Write, class Complete>
platform::Routine EasedRoutine(const platform::Component& step, const float& animTime, const platform::Curve& ease,
                               EaseClock clock, Write write, Complete complete) {
  if (animTime > 0.0f && ease.keys.empty()) ReportMissingCurve(step);
  float timer = animTime;
  while (timer > platform::Time::kTolerance) {
    if (!write(platform::Clamp01(ease.Evaluate(1.0f - timer / animTime)), false)) {
      complete();
      co_return;
    }
    if (clock == EaseClock::PhysicsStep) {
      timer -= platform::Time::FixedStepTime();
      co_await platform::NextPhysicsStep();
    } else {
      timer -= platform::Time::FrameTime();
      co_await platform::EndOfFrame();
    }
  }
  write(1.0f, true);
  complete();
}
