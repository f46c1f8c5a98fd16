#include "Character/LightAttackController.h"

void LightAttackController::StartLightAttackCharge() {}

void LightAttackController::ReleaseLightAttack() {}
