#pragma once

#include <functional>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/SoundPlayer.h"
#include "Character/Character.h"
#include "Character/InteractiveController.h"
#include "Character/LightAttackController.h"
#include "Character/ScannerController.h"
#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "Int Objects/Object dummy view/ObjectsViewManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

// Which of the player's parts a test scene leaves out.
struct PlayerParts {
  bool viewManager = true;
  bool pickupSound = true;
  bool interaction = true;
  bool multitool = true;
};

// A player built in code: "Player" with Character and its siblings, the in-hands holder "Hands"
// below it, the pick-up sound on "PickupSound", and the level's "Audio" service that every
// sound player routes through.
class PlayerScene : public EngineTest {
 protected:
  // `more` runs inside the build, after the player's objects exist and before any creation hook:
  // the place for in-hands models and other scene objects.
  void BuildPlayer(const std::function<void(platform::Engine&)>& more = {}, PlayerParts parts = {}) {
    Build([&](platform::Engine& e) {
      player = &e.CreateObject("Player");
      hands = &e.CreateObject("Hands", &player->GetTransform());
      pickupSound = &e.CreateObject("PickupSound", &player->GetTransform()).AddComponent<SoundPlayer>();
      character = &player->AddComponent<Character>();
      if (parts.pickupSound) SetField(*character, "_pickupSoundPlayer", pickupSound);
      if (parts.viewManager) {
        views = &player->AddComponent<ObjectsViewManager>();
        SetField(*views, "_viewsHolder", &hands->GetTransform());
      }
      if (parts.interaction) player->AddComponent<InteractiveController>();
      if (parts.multitool) {
        player->AddComponent<LightAttackController>();
        player->AddComponent<ScannerController>();
      }
      e.CreateObject("Audio").AddComponent<AudioManager>();
      if (more) more(e);
    });
  }

  // An in-hands model of `kind` under the holder; call it inside BuildPlayer's `more`.
  ObjectDummyView* Model(platform::Engine& e, const std::string& name, ObjectData& kind) {
    auto& view = e.CreateObject(name, &hands->GetTransform()).AddComponent<ObjectDummyView>();
    SetField(view, "Info", &kind);
    return &view;
  }

  platform::Input& Keys() { return engine.System<platform::Input>(); }

  platform::SceneObject* player = nullptr;
  platform::SceneObject* hands = nullptr;
  Character* character = nullptr;
  ObjectsViewManager* views = nullptr;
  SoundPlayer* pickupSound = nullptr;
};
