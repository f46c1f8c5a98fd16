#pragma once

#include <functional>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/SoundPlayer.h"
#include "Character/Character.h"
#include "Character/FirstPersonCharacterInput.h"
#include "Character/FirstPersonCharacterLookInput.h"
#include "Character/InteractiveController.h"
#include "Character/LightAttackController.h"
#include "Character/ScannerController.h"
#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "Int Objects/Object dummy view/ObjectsViewManager.h"
#include "platform/core/Curve.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FirstPersonWalker.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

// Which of the player's parts a test scene leaves out.
struct PlayerParts {
  bool viewManager = true;
  bool pickupSound = true;
  bool interaction = true;
  bool multitool = true;
};

// A player built in code, standing at the origin on "Floor" (its top at height 0), facing +z:
// "Player" with the movement kit's walker on a capsule body, the two input components, Character
// and its siblings; the view's pivot "Pivot" at eye height with "Camera" at rest on it; the
// in-hands holder "Hands" and the pick-up sound "PickupSound" below the player; and the level's
// "Audio" service that every sound player routes through.
// The look input answers an axis value up to 10 with itself (scale 10, factor 10, a curve that
// returns its input).
class PlayerScene : public EngineTest {
 protected:
  // `more` runs inside the build, after the player's objects exist and before any creation hook:
  // the place for in-hands models and other scene objects.
  void BuildPlayer(const std::function<void(platform::Engine&)>& more = {}, PlayerParts parts = {}) {
    Build([&](platform::Engine& e) {
      auto& floor = e.CreateObject("Floor").AddComponent<platform::BoxCollider>();
      floor.Owner().GetTransform().SetPosition(platform::Vector3(0.0f, -0.5f, 0.0f));
      floor.SetSize(platform::Vector3(60.0f, 1.0f, 60.0f));
      player = &e.CreateObject("Player");
      player->AddComponent<platform::CapsuleCollider>().SetCenter(platform::Vector3(0.0f, 1.0f, 0.0f));
      body = &player->AddComponent<platform::RigidBody>();
      pivot = &e.CreateObject("Pivot", &player->GetTransform()).GetTransform();
      pivot->SetLocalPosition(platform::Vector3(0.0f, 1.6f, 0.0f));
      camera = &e.CreateObject("Camera", pivot).GetTransform();
      camera->Owner().AddComponent<platform::Camera>().SetMain(true);
      walker = &player->AddComponent<platform::FirstPersonWalker>();
      SetField(*walker, "cameraPitch", pivot);
      moveInput = &player->AddComponent<FirstPersonCharacterInput>();
      lookInput = &player->AddComponent<FirstPersonCharacterLookInput>();
      SetField(*lookInput, "_senseEase", platform::Curve::Linear(0.0f, 0.0f, 100.0f, 100.0f));
      SetField(*lookInput, "_inputScale", 10.0f);
      SetField(*lookInput, "_senseMulti", 10.0f);
      hands = &e.CreateObject("Hands", &player->GetTransform());
      pickupSound = &e.CreateObject("PickupSound", &player->GetTransform()).AddComponent<SoundPlayer>();
      character = &player->AddComponent<Character>();
      if (parts.pickupSound) SetField(*character, "_pickupSoundPlayer", pickupSound);
      SetField(*character, "_mainCamera", camera);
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
  platform::RigidBody* body = nullptr;
  platform::FirstPersonWalker* walker = nullptr;
  FirstPersonCharacterInput* moveInput = nullptr;
  FirstPersonCharacterLookInput* lookInput = nullptr;
  platform::Transform* pivot = nullptr;
  platform::Transform* camera = nullptr;
  platform::SceneObject* hands = nullptr;
  Character* character = nullptr;
  ObjectsViewManager* views = nullptr;
  SoundPlayer* pickupSound = nullptr;
};
