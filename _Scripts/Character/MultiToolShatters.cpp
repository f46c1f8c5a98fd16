/*
 * Drives a set of blades between idle swinging, rest and a held charge pose. OnFrame is the only
 * place that starts the idle swing, and it does so when no charge is held, the timer has run out
 * and no swing has been issued. ReleaseAnimation and ChargeAnimation both end a staggered start
 * and set that shared state anew before they pass the move on to each blade.
 */
#include "Character/MultiToolShatters.h"

#include "Multitool/Shatter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MultiToolShatters> registration("MultiToolShatters");

void MultiToolShatters::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_idleAngle", _idleAngle);
  f("_idleAnimTime", _idleAnimTime);
  f("_idleWaitTime", _idleWaitTime);
  f("_shatterIdleEnableDelay", _shatterIdleEnableDelay);
  f("_idleEnableTimeout", _idleEnableTimeout);
  f("_chargeAnimTime", _chargeAnimTime);
  f("_releaseAnimTime", _releaseAnimTime);
}

void MultiToolShatters::OnFirstFrame() {
  std::vector<Shatter*> found;
  Owner().FindAllBelow<Shatter>(found);
  _shatters.assign(found.begin(), found.end());
  // Hands each blade its swing angle before OnFrame can ask for the first swing.
  for (const auto& blade : _shatters) blade->Init(_idleAngle);
}

// The timer starts at 0, so the first frame already issues the idle start.
void MultiToolShatters::OnFrame() {
  if (_isInUse) return;
  if (_idleTimer > 0.0f) _idleTimer -= platform::Time::FrameTime();
  // Once the swing is issued the flag keeps this from firing again every frame; a release or
  // charge clears it.
  if (_idleTimer <= 0.0f && !_isIdleAnimActive) IdleAnimation();
}

void MultiToolShatters::IdleAnimation() {
  if (_isIdleAnimActive) return;
  _isIdleAnimActive = true;
  platform::Trace::Post("blades swing", this);
  StopAllRoutines();
  StartRoutine(IdleEnableRoutine());
}

// The wait follows the last blade too.
platform::Routine MultiToolShatters::IdleEnableRoutine() {
  for (const auto& blade : _shatters) {
    // With a delay of 0.2, three blades start at 0, 0.2 and 0.4 seconds. An empty reference is
    // skipped, but its delay still passes.
    if (Shatter* shatter = blade.Get()) shatter->IdleAnimation(_idleAnimTime, _idleWaitTime);
    co_await platform::Seconds(_shatterIdleEnableDelay);
  }
}

// A staggered start still in progress ends here: the blades it had not reached get no swing.
void MultiToolShatters::ReleaseAnimation() {
  platform::Trace::Post("blades released", this);
  StopAllRoutines();
  _isIdleAnimActive = false;
  _isInUse = false;
  _idleTimer = _idleEnableTimeout;
  for (const auto& blade : _shatters) {
    if (Shatter* shatter = blade.Get()) shatter->ReleaseAnimation(_releaseAnimTime);
  }
}

void MultiToolShatters::ChargeAnimation() {
  StopAllRoutines();
  _isIdleAnimActive = false;
  _isInUse = true;
  // Does not count down while the charge is held, because OnFrame returns early; the release sets
  // it afresh.
  _idleTimer = _idleEnableTimeout;
  for (const auto& blade : _shatters) {
    if (Shatter* shatter = blade.Get()) shatter->ChargeAnimation(_chargeAnimTime);
  }
}
