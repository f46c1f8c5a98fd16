#pragma once

#include "platform/core/Script.h"

// The multitool's scanner mode. Placeholder: only what the player calls, which does nothing yet;
// virtual so that tests can stand a recording double in its place.
class ScannerController : public platform::Script {
 public:
  virtual void ToggleScanner();
  virtual void ForceDisableScanner();
};
