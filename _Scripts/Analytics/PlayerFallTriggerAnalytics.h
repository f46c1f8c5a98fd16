#pragma once

#include "platform/core/Script.h"

// On a trigger volume below the walkable ground: reports each time the player falls into it.
class PlayerFallTriggerAnalytics : public platform::Script {
 protected:
  void OnTriggerVolumeEnter(platform::Collider& other) override;
};
