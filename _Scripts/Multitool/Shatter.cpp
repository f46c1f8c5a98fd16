/*
 * Turns a blade between three poses that Init derives from its authored local rotation. Init has
 * to come first, as the poses are identity rotations until then. The animations share one sequence
 * handle, and each kills the running sequence before it stores its own.
 */
#include "Multitool/Shatter.h"

#include "platform/core/Ease.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

static const platform::RegisterComponent<Shatter> registration("Shatter");

namespace {
const platform::Vector3 kBladeAxis(1.0f, 0.0f, 0.0f);
}

void Shatter::Init(float idleAngle) {
  if (_isInit) return;
  _isInit = true;
  const platform::Quaternion authored = OwnTransform().LocalRotation();
  // The extra turn is multiplied on the right, so it is about the blade's own x axis. Both angles
  // count from the authored pose: an idle angle of 70 lies 20 degrees from rest.
  _defaultRotation = authored * platform::AxisAngleRotation(kBladeAxis, 90.0f);
  _chargeRotation = authored;
  _idleRotation = authored * platform::AxisAngleRotation(kBladeAxis, idleAngle);
  OwnTransform().SetLocalRotation(_defaultRotation);
}

void Shatter::IdleAnimation(float animTime, float waitTime) {
  platform::Transform& blade = OwnTransform();
  blade.SetLocalRotation(_defaultRotation);
  KillActiveAnimation();
  // One round lasts twice animTime plus waitTime: with 0.5 and 2 that is 3 seconds.
  _activeAnimation = platform::Tweens::NewSequence()
                         .Append(platform::Tweens::LocalRotate(blade, _idleRotation, animTime))
                         .Append(platform::Tweens::LocalRotate(blade, _defaultRotation, animTime))
                         .AppendInterval(waitTime)
                         .SetLoops(-1)
                         .OnKill(*this, [this] { OwnTransform().SetLocalRotation(_defaultRotation); });
}

void Shatter::ChargeAnimation(float animTime) { StartSingleTurn(_chargeRotation, animTime, true); }

void Shatter::ReleaseAnimation(float animTime) { StartSingleTurn(_defaultRotation, animTime, false); }

void Shatter::KillActiveAnimation() { _activeAnimation.Kill(); }

void Shatter::StartSingleTurn(const platform::Quaternion& end, float animTime, bool linear) {
  // Comes before the new turn is made, so the jump to rest of a killed idle swing cannot disturb
  // it. A killed single turn has no such callback and leaves the blade at the angle it reached.
  KillActiveAnimation();
  platform::Tween turn = platform::Tweens::LocalRotate(OwnTransform(), end, animTime);
  if (linear) turn.SetEase(platform::Ease::Linear());
  _activeAnimation = platform::Tweens::NewSequence().Append(turn);
}
