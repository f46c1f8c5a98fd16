#pragma once

#include "platform/Ref.h"
#include "platform/Script.h"

// Puts the level's monsters back after a capture. Placeholder: only what the player calls, which
// does nothing yet; virtual so that tests can stand a recording double in its place.
class GameOverManager : public platform::Script {
 public:
  static platform::Ref<GameOverManager> Instance;

  virtual void OnPlayerCaptured();
};
