#include "Character/ScannerController.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ScannerController> registration("ScannerController");

void ScannerController::ToggleScanner() {}

void ScannerController::ForceDisableScanner() {}
