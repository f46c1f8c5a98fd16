/*
 * Runs a light attack from the key press to recovery. A press has to pass two gates, the scanner's
 * mode and the cooldown timer; LightAttack then starts everything in one call: a routine for the
 * light, a routine for the lens pulse, a tween sequence for the recoil, and the timer that OnFrame
 * counts down. These parts end at different times: the recoil's completion clears _isInUse, which
 * the scanner asks about, while the next attack waits for _cooldownTimer. OnCreate must have
 * stored the rest pose before the first recoil, which ends by moving the tool there.
 */
#include "Character/LightAttackController.h"

#include "Audio/SoundPlayer.h"
#include "Character/MultiToolShatters.h"
#include "Character/ScannerController.h"
#include "platform/core/Ease.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"

static const platform::RegisterComponent<LightAttackController> registration(
    "LightAttackController", platform::Requires<ScannerController>("ScannerController"));

namespace {
// Strength of the back-out ease: the tool shoots past the recoil position and settles back onto
// it.
constexpr float kRecoilOvershoot = 2.0f;

// Linear from limits.x at 0 to limits.y at 1; x may be the larger one. Limits (10, 2) at 0.25 give
// 10 + 0.25 * (2 - 10) = 8.
float Between(const platform::Vector2& limits, float fraction) {
  return limits.x + fraction * (limits.y - limits.x);
}
}  // namespace

LightAttackController::LightAttackController() { _scannerController.SetFieldName("_scannerController"); }

// Covers the authored settings only. The cooldown timer, the in-use flag, the rest pose and the
// scanner reference are run-time state and stay out.
void LightAttackController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_shatters", _shatters);
  f("_multiToolTransform", _multiToolTransform);
  f("_multiToolRecoilPositionHolder", _multiToolRecoilPositionHolder);
  f("_recoilInTime", _recoilInTime);
  f("_recoilOutTime", _recoilOutTime);
  f("_lightObject", _lightObject);
  f("_cooldownTime", _cooldownTime);
  f("_postProcessVolumeProfile", _postProcessVolumeProfile);
  f("_lightDuration", _lightDuration);
  f("_distortionAnimDuration", _distortionAnimDuration);
  f("_distortionAnimationLimits", _distortionAnimationLimits);
  f("_dofAnimationLimits", _dofAnimationLimits);
  f("_scanSpawnPoint", _scanSpawnPoint);
  f("_scanFxPrefab", _scanFxPrefab);
  f("_attackSound", _attackSound);
  f("_chargeSound", _chargeSound);
  f("_cooldownSlider", _cooldownSlider);
  f("_smokeFx", _smokeFx);
  f("_sparkleFx", _sparkleFx);
  f("_chargeFx", _chargeFx);
}

::ScannerController& LightAttackController::ScannerController() {
  // Looked up on first use and then kept. The leading :: is needed because this method has the
  // same name as the class and hides it here.
  if (!_scannerController) _scannerController = Owner().Find<::ScannerController>();
  return _scannerController.Require();
}

// The tool's rest pose, to which every recoil returns it.
void LightAttackController::OnCreate() {
  if (!_multiToolTransform) return;
  _multiToolDefaultLocalPosition = _multiToolTransform->LocalPosition();
  _multiToolDefaultLocalRotation = _multiToolTransform->LocalRotation();
}

void LightAttackController::StartLightAttackCharge() {
  // The scanner is asked first, so when both gates are closed the trace names the scanner.
  if (ScannerController().IsInUse()) {
    platform::Trace::Post("light attack refused", this, "the scanner is on");
    return;
  }
  if (_cooldownTimer > 0.0f) {
    platform::Trace::Post("light attack refused", this, "cooldown");
    return;
  }
  LightAttack();
}

void LightAttackController::ReleaseLightAttack() {}

// In the frame the timer passes 0 the fill comes out a hair above 1; the image shows it full.
void LightAttackController::OnFrame() {
  platform::UiImage* meter = _cooldownSlider.Get();
  if (_cooldownTimer > 0.0f) {
    _cooldownTimer -= platform::Time::FrameTime();
    // With a cooldown of 10 and 7.5 left, the fill is 1 - 7.5 / 10 = 0.25.
    if (meter) meter->SetFillAmount(1.0f - _cooldownTimer / _cooldownTime);
  } else if (meter) {
    // Reached one frame after the timer has run out, so the full meter is seen for a frame before
    // it goes.
    meter->Owner().SetActive(false);
  }
}

void LightAttackController::LightAttack() {
  platform::Trace::Post("light attack fired", this);
  _isInUse = true;
  _chargeFx->SetActive(false);
  _lightObject->SetActive(true);
  platform::Trace::Post("light on", this);
  // Ends the light and lens routines of an earlier attack, so an old light-off cannot cut the new
  // flash short. It has to come before the two starts below, or it would end those as well.
  StopAllRoutines();
  StartRoutine(DisableLightRoutine(_lightDuration));
  StartRoutine(DistortionRoutine(_distortionAnimDuration));
  platform::Instantiate(*_scanFxPrefab, &*_scanSpawnPoint);
  // Closes the cooldown gate. With the default times the recoil is back after 0.3 + 1.0 = 1.3
  // seconds, so the scanner can be toggled again long before the 10 seconds are over.
  _cooldownTimer = _cooldownTime;
  StartRecoil();
  _chargeSound->Stop();
  _attackSound->Play();
  _cooldownSlider->Owner().SetActive(true);
  _cooldownSlider->SetFillAmount(1.0f);
  _smokeFx->SetActive(true);
  _sparkleFx->SetActive(true);
}

// An earlier recoil still running is left to run: both drive the tool until each completes.
void LightAttackController::StartRecoil() {
  using platform::Tweens;
  platform::Transform& tool = *_multiToolTransform;
  const platform::Transform& holder = *_multiToolRecoilPositionHolder;
  // Each Insert places a rotation beside the move that starts at the same moment. With the
  // defaults the tool moves and turns out from 0 to 0.3 seconds, then back from 0.3 to 1.3.
  Tweens::NewSequence()
      .Append(Tweens::LocalMove(tool, holder.LocalPosition(), _recoilInTime)
                  .SetEase(platform::Ease::BackOut(kRecoilOvershoot)))
      .Insert(0.0f, Tweens::LocalRotate(tool, holder.LocalRotation(), _recoilInTime))
      .Append(Tweens::LocalMove(tool, _multiToolDefaultLocalPosition, _recoilOutTime))
      .Insert(_recoilInTime, Tweens::LocalRotate(tool, _multiToolDefaultLocalRotation, _recoilOutTime))
      .OnComplete(*this, [this] { _isInUse = false; });
}

platform::Routine LightAttackController::DisableLightRoutine(float delay) {
  co_await platform::Seconds(delay);
  _lightObject->SetActive(false);
  platform::Trace::Post("light off", this);
  // Comes after the light is out, so the blades' quiet time is counted from here and not from the
  // press.
  _shatters->ReleaseAnimation();
}

// The x values are written in the first step; the y values are approached but never written,
// since the step after the last write switches both effects off instead.
platform::Routine LightAttackController::DistortionRoutine(float animDuration) {
  platform::ScreenEffectProfile& profile = *_postProcessVolumeProfile;
  auto* lens = profile.Find<platform::LensDistortion>();
  auto* depthOfField = profile.Find<platform::DepthOfField>();
  // Both effects are needed; leaving before either is switched on means a profile with just one of
  // them is not changed.
  if (!lens || !depthOfField) co_return;
  lens->SetActive(true);
  depthOfField->SetActive(true);
  float timer = animDuration;
  // A duration of 0 skips the loop, which also keeps the division below from dividing by 0; the
  // effects then go on and off within the starting call.
  while (timer > 0.0f) {
    const float fraction = platform::Clamp01(1.0f - timer / animDuration);
    lens->SetIntensity(Between(_distortionAnimationLimits, fraction));
    depthOfField->SetFocusDistance(Between(_dofAnimationLimits, fraction));
    timer -= platform::Time::FrameTime();
    co_await platform::EndOfFrame();
  }
  lens->SetActive(false);
  depthOfField->SetActive(false);
}
