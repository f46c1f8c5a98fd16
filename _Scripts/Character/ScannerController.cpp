/*
 * Switches a handheld scanner on and off and slides the tool between its rest and raised
 * positions. Both directions go through one movement routine, and each switch first stops the
 * running one, so a single move at most drives the tool. Switching on changes the screen, camera
 * and light before the move, whereas switching off leaves that to the callback at its end.
 * _isScannerOn flips when the switch is made, not when the tool arrives, and it is what the light
 * attack asks about through IsInUse.
 */
#include "Character/ScannerController.h"

#include "Audio/SoundPlayer.h"
#include "Character/LightAttackController.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ScannerController> registration(
    "ScannerController", platform::Requires<LightAttackController>("LightAttackController"));

ScannerController::ScannerController() { _lightAttackController.SetFieldName("_lightAttackController"); }

void ScannerController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_multiToolSwitchAnimSpeed", _multiToolSwitchAnimSpeed);
  f("_scannerScreen", _scannerScreen);
  f("_scannerCamera", _scannerCamera);
  f("_playerLightSource", _playerLightSource);
  f("_multiToolTransform", _multiToolTransform);
  f("_multiToolOnPositionHolder", _multiToolOnPositionHolder);
  f("_scannerLoopSound", _scannerLoopSound);
}

LightAttackController& ScannerController::AttackController() {
  // Looked up on first use and then kept, since the two controllers refer to each other.
  if (!_lightAttackController) _lightAttackController = Owner().Find<LightAttackController>();
  return _lightAttackController.Require();
}

void ScannerController::OnFirstFrame() {
  if (_multiToolTransform) _defaultMultiToolLocalPosition = _multiToolTransform->LocalPosition();
}

// The flag changes only after the switch, which still sees the old mode.
void ScannerController::ToggleScanner() {
  // The light attack's recoil moves the same kind of tool transform, so no toggle is taken until
  // that recoil is over.
  if (AttackController().IsInUse()) return;
  platform::Trace::Post(_isScannerOn ? "scanner off" : "scanner on", this);
  if (_isScannerOn) {
    SetScannerOff();
  } else {
    SetScannerOn();
  }
  _isScannerOn = !_isScannerOn;
}

void ScannerController::ForceDisableScanner() {
  if (!_isScannerOn) return;
  platform::Trace::Post("scanner off", this);
  // Cleared first because a tool already at rest finishes the whole switch-off, callback included,
  // inside the next call.
  _isScannerOn = false;
  SetScannerOff();
}

// A move still running ends where it is, and its end callback never runs.
void ScannerController::SetScannerOn() {
  StopAllRoutines();
  ShowScannerScreen(true);
  // The empty callback means nothing is left to do on arrival; the screen is already up.
  StartRoutine(MoveMultiToolAnimRoutine(_multiToolOnPositionHolder->LocalPosition(), _multiToolSwitchAnimSpeed, {}));
  _scannerLoopSound->Play();
}

void ScannerController::SetScannerOff() {
  StopAllRoutines();
  // The screen stays visible during the way back. If the scanner is switched on again before
  // arrival, this callback is dropped with its routine and cannot hide the screen later.
  StartRoutine(MoveMultiToolAnimRoutine(_defaultMultiToolLocalPosition, _multiToolSwitchAnimSpeed,
                                        [this] { ShowScannerScreen(false); }));
  _scannerLoopSound->Stop();
}

// Only a change of the screen tells: switching on again during the switch-off finds it shown.
void ScannerController::ShowScannerScreen(bool show) {
  // Read before SetActive, which would otherwise make the comparison always equal.
  const bool change = _scannerScreen->ActiveSelf() != show;
  _scannerScreen->SetActive(show);
  if (change) platform::Trace::Post(show ? "scanner screen shown" : "scanner screen hidden", this);
  _scannerCamera->SetActive(show);
  _playerLightSource->SetActive(!show);
}

// A speed of 0 or less would never arrive; the tool then goes to the target at once.
platform::Routine ScannerController::MoveMultiToolAnimRoutine(platform::Vector3 endLocalPosition, float animSpeed,
                                                              std::function<void()> endCallback) {
  // Starts from where the tool is now, so a switch in mid-move turns back without a jump.
  const platform::Vector3 start = _multiToolTransform->LocalPosition();
  float animTime = 0.0f;
  if (animSpeed > 0.0f) {
    // Time follows from distance: 0.5 units at speed 2 take 0.25 seconds, and a half-finished move
    // takes half as long to undo.
    animTime = glm::distance(start, endLocalPosition) / animSpeed;
  } else {
    platform::Log::Error("ScannerController on " + Owner().Name() +
                         ": _multiToolSwitchAnimSpeed must be above 0; the tool jumps to its target.");
  }
  float timer = animTime;
  while (timer > 0.0f) {
    // With 0.25 seconds and frames of 0.1 the fractions are 0, 0.4 and 0.8; the loop then ends
    // short of the target.
    const float fraction = platform::Clamp01(1.0f - timer / animTime);
    _multiToolTransform->SetLocalPosition(start + (endLocalPosition - start) * fraction);
    timer -= platform::Time::FrameTime();
    co_await platform::EndOfFrame();
  }
  // Puts the tool exactly on the target, which the loop does not reach, and also serves the case
  // with no travel time.
  _multiToolTransform->SetLocalPosition(endLocalPosition);
  if (endCallback) endCallback();
}
