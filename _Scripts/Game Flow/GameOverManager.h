#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class Monster;

// The soft reset after a capture, the level's part of it: the listed monsters go back to their
// start poses (tree and agent off for a second), an advert is asked for and the capture reported.
// Everything else in the level stays as it is. Virtual so that tests can stand a recording
// double in its place.
class GameOverManager : public platform::Script {
 public:
  // Set at creation (a second one replaces the first), never cleared.
  static platform::Ref<GameOverManager> Instance;

  // Resets every listed monster in list order (an empty entry is skipped), then asks the advert
  // service for an interstitial at MonsterCapturePlayer and reports "PlayerCaptured", each only
  // where the service exists.
  virtual void OnPlayerCaptured();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;

 private:
  std::vector<platform::Ref<Monster>> _monsters;
};
