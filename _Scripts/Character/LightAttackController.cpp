#include "Character/LightAttackController.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<LightAttackController> registration("LightAttackController");

void LightAttackController::StartLightAttackCharge() {}

void LightAttackController::ReleaseLightAttack() {}
