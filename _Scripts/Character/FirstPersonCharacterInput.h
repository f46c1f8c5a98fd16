#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/physics/FirstPersonWalker.h"

// Gives the movement kit's character on the same object a walking direction each frame from the
// movement axes, and passes on crouch and jump.
class FirstPersonCharacterInput : public platform::Script {
 public:
  // Takes effect at the next per-frame update; switched off, the last direction given stays.
  void EnableMovement(bool canMove) { _canMove = canMove; }
  // Gives the kit the direction zero.
  void ResetMovement();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  platform::Ref<platform::FirstPersonWalker> _character;
  bool _canMove = true;
};
