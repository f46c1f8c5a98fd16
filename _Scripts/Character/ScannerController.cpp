#include "Character/ScannerController.h"

void ScannerController::ToggleScanner() {}

void ScannerController::ForceDisableScanner() {}
