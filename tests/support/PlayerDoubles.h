#pragma once

#include <functional>
#include <string>

#include "Character/LightAttackController.h"
#include "Character/ScannerController.h"
#include "Game Flow/GameOverManager.h"
#include "Int Objects/InteractiveObject.h"
#include "support/EngineTest.h"

// Stand in for the light attack, the scanner, the game-over service and a pointed object, and write
// down what the player asks of them, each call followed by " | " and what `describe` tells at that
// moment.
struct CallLog {
  Journal journal;
  std::function<std::string()> describe = [] { return std::string(); };
  void Add(const std::string& call) { journal.Add(call + " | " + describe()); }
};

class RecordingAttack : public LightAttackController {
 public:
  CallLog* log = nullptr;
  void StartLightAttackCharge() override { log->Add("attack charge"); }
  void ReleaseLightAttack() override { log->Add("attack release"); }
};

class RecordingScanner : public ScannerController {
 public:
  CallLog* log = nullptr;
  void ToggleScanner() override { log->Add("scanner toggle"); }
  void ForceDisableScanner() override { log->Add("scanner off"); }
};

class RecordingGameOver : public GameOverManager {
 public:
  CallLog* log = nullptr;
  void OnPlayerCaptured() override { log->Add("game over"); }
};

class RecordingInteractive : public InteractiveObject {
 public:
  CallLog* log = nullptr;
  void Interact(ObjectData*) override { log->Add("interact"); }
};
