#pragma once

#include "platform/core/MathTypes.h"
#include "platform/core/Script.h"
#include "platform/tween/TweenSequence.h"

// One blade of the multitool. Its three poses come from the local rotation it was authored with
// (the charge pose): folded at rest, 90° about its own x axis, and the idle pose, the idle angle
// about that axis. Each animation replaces the blade's previous one.
class Shatter : public platform::Script {
 public:
  // Only the first call acts: it takes the poses and folds the blade to rest.
  void Init(float idleAngle);
  // From rest to the idle pose and back, then a pause, again and again until the next animation.
  void IdleAnimation(float animTime, float waitTime);
  // A linear turn to the authored pose, held there.
  void ChargeAnimation(float animTime);
  // A turn back to rest.
  void ReleaseAnimation(float animTime);

 private:
  // Kills the previous animation without completing it; a running idle swing jumps to rest.
  void KillActiveAnimation();
  void StartSingleTurn(const platform::Quaternion& end, float animTime, bool linear);

  bool _isInit = false;
  platform::Quaternion _defaultRotation = platform::IdentityRotation();
  platform::Quaternion _chargeRotation = platform::IdentityRotation();
  platform::Quaternion _idleRotation = platform::IdentityRotation();
  platform::TweenSequence _activeAnimation;
};
