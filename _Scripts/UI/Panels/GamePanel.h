#pragma once

#include "platform/Script.h"

// The in-game heads-up display.
class GamePanel : public platform::Script {
 public:
  void ToggleInventoryPanel();
};
