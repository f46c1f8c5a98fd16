#include "Character/LightAttackController.h"

#include "platform/ComponentRegistry.h"

static const platform::RegisterComponent<LightAttackController> registration("LightAttackController");

void LightAttackController::StartLightAttackCharge() {}

void LightAttackController::ReleaseLightAttack() {}
