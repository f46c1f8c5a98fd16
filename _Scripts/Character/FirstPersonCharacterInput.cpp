/*
 * Turns the movement axes and keys into calls on the walker that OnCreate finds on the same
 * object. Each frame the direction is written first, then crouch and jump start or end as their
 * keys go down or up; while movement is off, the frame returns before all of this.
 */
#include "Character/FirstPersonCharacterInput.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<FirstPersonCharacterInput> registration("FirstPersonCharacterInput");

void FirstPersonCharacterInput::OnCreate() {
  _character.SetFieldName("_character");
  _character = Owner().Find<platform::FirstPersonWalker>();
}

void FirstPersonCharacterInput::EnableMovement(bool canMove) {
  _canMove = canMove;
  // Movement can be switched off before the walker has been found, so the reset is skipped while
  // the reference is empty.
  if (!canMove && _character) ResetMovement();
}

void FirstPersonCharacterInput::ResetMovement() { _character->SetMoveDirection(platform::Vector3(0.0f)); }

void FirstPersonCharacterInput::OnFrame() {
  using platform::Input;
  using platform::Key;
  using platform::TouchInput;
  if (!_canMove) return;
  const float h = TouchInput::Axis(platform::InputAxis::Horizontal);
  const float v = TouchInput::Axis(platform::InputAxis::Vertical);
  const platform::Vector3 right = _character->RightDirection();
  const platform::Vector3 forward = _character->ForwardDirection();
  // Written even when both axes read 0, so letting go of them gives the walker a zero direction.
  _character->SetMoveDirection(right * h + forward * v);

  // Crouching reads the desktop keys only, also on a mobile platform.
  if (Input::KeyWentDown(Key::LeftControl) || Input::KeyWentDown(Key::C)) {
    _character->BeginCrouch();
  } else if (Input::KeyReleased(Key::LeftControl) || Input::KeyReleased(Key::C)) {
    _character->EndCrouch();
  }
  if (TouchInput::KeyWentDown(Key::Space)) {
    _character->BeginJump();
  } else if (TouchInput::KeyReleased(Key::Space)) {
    _character->EndJump();
  }
}
