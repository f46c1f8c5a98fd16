#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/physics/FirstPersonWalker.h"

// Gives the movement kit's character on the same object a walking direction each frame from the
// movement axes, and passes on crouch and jump.
class FirstPersonCharacterInput : public platform::Script {
 public:
  // Switched off, the character stops at once and no key is read until it is switched on again.
  void EnableMovement(bool canMove);
  // Gives the kit the direction zero.
  void ResetMovement();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  platform::Ref<platform::FirstPersonWalker> _character;
  bool _canMove = true;
};
