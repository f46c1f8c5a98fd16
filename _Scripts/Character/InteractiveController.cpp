#include "Character/InteractiveController.h"

void InteractiveController::Interact() {}

void InteractiveController::Disable(bool /*disable*/) {}
