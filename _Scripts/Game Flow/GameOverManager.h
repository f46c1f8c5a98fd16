#pragma once

#include "platform/Ref.h"
#include "platform/Script.h"

// Puts the level's monsters back after a capture.
class GameOverManager : public platform::Script {
 public:
  static platform::Ref<GameOverManager> Instance;

  void OnPlayerCaptured();
};
