#pragma once

#include "platform/core/Script.h"

// The multitool's light attack. Placeholder: only what the player calls, which does nothing yet;
// virtual so that tests can stand a recording double in its place.
class LightAttackController : public platform::Script {
 public:
  virtual void StartLightAttackCharge();
  virtual void ReleaseLightAttack();
};
