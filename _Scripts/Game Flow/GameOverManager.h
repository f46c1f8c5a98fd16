#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"

// Puts the level's monsters back after a capture. Placeholder: only what the player calls, which
// does nothing yet; virtual so that tests can stand a recording double in its place. It registers
// as the scene service at creation, so that a level can hold it.
class GameOverManager : public platform::Script {
 public:
  // Set at creation, never cleared.
  static platform::Ref<GameOverManager> Instance;

  virtual void OnPlayerCaptured();

 protected:
  void OnCreate() override;
};
