#pragma once

#include "platform/Script.h"

// The multitool's scanner mode.
class ScannerController : public platform::Script {
 public:
  void ToggleScanner();
  void ForceDisableScanner();
};
