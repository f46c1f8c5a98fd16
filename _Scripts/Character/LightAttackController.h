#pragma once

#include "platform/Script.h"

// The multitool's light attack.
class LightAttackController : public platform::Script {
 public:
  void StartLightAttackCharge();
  void ReleaseLightAttack();
};
