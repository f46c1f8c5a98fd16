#pragma once

#include "platform/Script.h"

// The pointing ray and interaction prompt of the player.
class InteractiveController : public platform::Script {
 public:
  void Interact();
  void Disable(bool disable);
};
