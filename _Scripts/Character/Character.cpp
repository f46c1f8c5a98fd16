/*
 * Ties the player's components together: keys read each frame go to interaction, the inventory
 * panel, the light attack and the scanner, and changes to the inventory are matched by the view of
 * the object in hands. A capture takes a fixed path. OnCaptured locks the controls and starts a
 * routine that flies the camera to the look point; at its end the game-over manager is told, the
 * body is sent back to its starting pose and the controls are unlocked. _isCaptured is set for the
 * length of that path.
 */
#include "Character/Character.h"

#include "Actions/SoundAction.h"
#include "Audio/SoundPlayer.h"
#include "Character/FirstPersonCharacterInput.h"
#include "Character/FirstPersonCharacterLookInput.h"
#include "Character/InteractiveController.h"
#include "Character/LightAttackController.h"
#include "Character/ScannerController.h"
#include "Data/ObjectData.h"
#include "Game Flow/GameOverManager.h"
#include "Int Objects/Object dummy view/ObjectsViewManager.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

static const platform::RegisterComponent<Character> registration("Character");

platform::Ref<Character> Character::Instance;

Character::Character() {
  _rigidbody.SetFieldName("_rigidbody");
  _attackController.SetFieldName("_attackController");
  _viewManager.SetFieldName("_viewManager");
  _intControl.SetFieldName("_intControl");
  _scannerController.SetFieldName("_scannerController");
  _lookInput.SetFieldName("_lookInput");
  _moveInput.SetFieldName("_moveInput");
  _transform.SetFieldName("_transform");
}

void Character::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_mainCamera", _mainCamera);
  f("_captureAnimationTime", _captureAnimationTime);
  f("_mainCamProfile", _mainCamProfile);
  f("_pickupSoundPlayer", _pickupSoundPlayer);
  f("_screamSound", _screamSound);
}

template <class T>
T& Character::Sibling(platform::Ref<T>& cache) {
  // Searches on first use and again once the cached component is no longer live, so the siblings
  // need no wiring in the scene.
  if (!cache) cache = Owner().Find<T>();
  return cache.Require();
}

platform::Transform& Character::Transform() { return Sibling(_transform); }
InteractiveController& Character::IntController() { return Sibling(_intControl); }
platform::RigidBody& Character::Rigidbody() { return Sibling(_rigidbody); }
LightAttackController& Character::AttackController() { return Sibling(_attackController); }
ObjectsViewManager& Character::ObjViewManager() { return Sibling(_viewManager); }
ScannerController& Character::ScannerController() { return Sibling(_scannerController); }
FirstPersonCharacterLookInput& Character::LookInput() { return Sibling(_lookInput); }
FirstPersonCharacterInput& Character::MoveInput() { return Sibling(_moveInput); }

void Character::OnCreate() {
  Instance = this;
  // The pose at creation is where each capture returns the player; moving the character later does
  // not change it.
  _startPosition = Transform().Position();
  _startRotation = Transform().Rotation();
}

void Character::OnFrame() { HandleInput(); }

// Each key acts on its own; several can act in one frame, in this order.
void Character::HandleInput() {
  using platform::Key;
  using platform::TouchInput;
  if (TouchInput::KeyWentDown(Key::E)) IntController().Interact();
  if (TouchInput::KeyWentDown(Key::Tab)) UIManager::Instance->GamePanel().ToggleInventoryPanel();
  if (TouchInput::KeyWentDown(Key::Q)) {
    AttackController().StartLightAttackCharge();
  } else if (TouchInput::KeyReleased(Key::Q)) {
    AttackController().ReleaseLightAttack();
  }
  if (TouchInput::KeyWentDown(Key::R)) ScannerController().ToggleScanner();
}

// Leaves all views hidden and returns the new object's view to the caller, unlike
// SetObjectInHands, which shows it at once.
ObjectDummyView* Character::OnPickupObject(ObjectData& objectData) {
  _inventory.AddObject(objectData);
  _inventory.SetObjectInHands(objectData);
  ObjViewManager().HideAll();
  _pickupSoundPlayer->Play();
  return ObjViewManager().GetObjectView(objectData.Id());
}

void Character::SetObjectInHands(ObjectData& objectInfo) {
  _inventory.SetObjectInHands(objectInfo);
  ObjViewManager().ShowObjectView(objectInfo.Id());
}

void Character::FreeHands() {
  _inventory.FreeHands();
  ObjViewManager().HideAll();
}

void Character::RemoveInventoryItem(ObjectData& objectData) {
  // Compared by Id, so removing an item of the held kind empties the hands even when it is a
  // different ObjectData. The hands are freed first, before the inventory gives the object up.
  if (const ObjectData* held = _inventory.ObjectInHands(); held && held->Id() == objectData.Id()) FreeHands();
  _inventory.RemoveObject(objectData);
}

void Character::DisableInteractions(bool disable) { IntController().Disable(disable); }

void Character::OnCaptured(platform::Transform& cameraLookTarget) {
  // A second capture would start another routine moving the same camera, with a starting point
  // taken in mid-flight.
  if (_isCaptured) return;
  _isCaptured = true;
  AttackController().ReleaseLightAttack();
  ScannerController().ForceDisableScanner();
  MoveInput().EnableMovement(false);
  DisableInteractions(true);
  LookInput().SetLookAbility(false);
  SetChromaticAberration(true);
  // Must follow the switches above. With a capture time of 0 the routine runs to its end inside
  // this call, and locking the controls after that would undo its reset and leave the player
  // stuck.
  StartRoutine(CaptureAnimationRoutine(&cameraLookTarget));
  _screamSound->PlayAction();
}

// The camera turns towards where the look point is now, but flies towards where it is at each
// step. The first step runs inside OnCaptured and the second at the end of that frame, so the
// timer counts that frame twice and the last move stops short of the look point.
platform::Routine Character::CaptureAnimationRoutine(platform::Ref<platform::Transform> cameraLookTarget) {
  // Copied once, so that changing the field during a capture cannot make the progress jump.
  const float captureTime = _captureAnimationTime;
  // The turn takes the first fifth of the flight: 0.4 seconds of a 2 second capture.
  _captureLook = platform::Tweens::LookAt(*_mainCamera, cameraLookTarget->Position(), 0.2f * captureTime);
  const platform::Vector3 startPosition = _mainCamera->Position();
  float timer = captureTime;
  // With a capture time of 1 and frames of 0.25, the steps have 1, 0.75, 0.5 and 0.25 left and
  // place the camera at 0, 0.25, 0.5 and 0.75 of the way. The tolerance keeps a rounding remainder
  // from adding a step.
  while (timer > platform::Time::kTolerance) {
    const float t = platform::Clamp01(1.0f - timer / captureTime);
    // Measured from the fixed starting point and not from the camera's current place, so progress
    // stays linear in time when the look point is still.
    _mainCamera->SetPosition(startPosition + (cameraLookTarget->Position() - startPosition) * t);
    timer -= platform::Time::FrameTime();
    co_await platform::EndOfFrame();
  }
  OnCaptureAnimationEnd();
}

void Character::OnCaptureAnimationEnd() {
  SetChromaticAberration(false);
  // Told while the player still counts as captured and before the move back to the start.
  GameOverManager::Instance->OnPlayerCaptured();
  SetTransform(_startPosition, _startRotation);
  ResetCaptured();
}

void Character::SetTransform(const platform::Vector3& position, const platform::Quaternion& rotation) {
  // The pose is given to the rigid body and not written to the transform directly.
  Rigidbody().MovePosition(position);
  Rigidbody().MoveRotation(rotation);
}

// Only the camera, the flag and the three switches: the look pitch, the multitool, the
// inventory and the hands keep what they had.
void Character::ResetCaptured() {
  _captureLook.Kill();  // a capture shorter than its turn would otherwise be turned after the reset
  // Identity and zero are taken as the camera's resting pose under its parent; an offset set on
  // the camera itself in the scene would be lost after the first capture.
  _mainCamera->SetLocalRotation(platform::IdentityRotation());
  _mainCamera->SetLocalPosition(platform::Vector3(0.0f));
  _isCaptured = false;
  MoveInput().EnableMovement(true);
  IntController().Disable(false);
  LookInput().SetLookAbility(true);
}

void Character::SetChromaticAberration(bool active) {
  // A profile without this effect is left as it is, and the capture goes on without it.
  if (auto* effect = _mainCamProfile->Find<platform::ChromaticAberration>()) effect->SetActive(active);
}
