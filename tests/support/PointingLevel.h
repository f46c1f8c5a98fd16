#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Actions/MyAction.h"
#include "Ads/AdsManager.h"
#include "Analytics/AnalyticManager.h"
#include "Remote Settings/RemoteConfigManager.h"
#include "Audio/AudioManager.h"
#include "Audio/SoundPlayer.h"
#include "Character/InteractiveController.h"
#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/physics/BoxCollider.h"
#include "support/LocalizationScope.h"
#include "support/ServiceDoubles.h"
#include "support/ObjectKinds.h"
#include "support/UiLevel.h"

// Which of the pointing level's optional parts a test leaves out.
struct PointingShape {
  bool services = true;  // the advert and analytics managers
};

// The interface level made ready to point: the player at the origin with the main camera at eye
// height on it, looking along +z; an interaction controller whose ray reaches 5 units on the
// interactive layer; the pick-up sound with the level's audio service; the advert and analytics
// managers on "Services". Object kinds: "key" (shown as "Old key"), "fuse" ("Fuse"), "lamp"
// ("Lamp"); the name "door_name" ("Cellar door") is in the table for a kind of the test's own.
// Objects to point at are added by `more`; the level is loaded and the game started from the menu.
class PointingLevelTest : public UiLevelTest {
 protected:
  static constexpr int kInteractiveLayer = 8;
  static constexpr float kEyeHeight = 1.5f;
  static constexpr float kReach = 5.0f;

  void LoadPointingLevel(std::function<void(platform::Engine&)> more = {}, PointingShape shape = {}) {
    more_ = std::move(more);
    pointingShape_ = shape;
    shape_.gameStartObjects = 0;
    const int index = engine.RegisterScene("Pointing", [this](platform::Engine& e) { BuildPointingLevel(e); });
    engine.LoadSceneNow(index);
    Frames(1);
    PressStart();
    Frames(1);
    platform::Log::Clear();
  }

  // An object on the interactive layer with a unit box collider of its own.
  platform::SceneObject& Solid(platform::Engine& e, const std::string& name, const platform::Vector3& position,
                               platform::Transform* parent = nullptr) {
    platform::SceneObject& object = e.CreateObject(name, parent);
    object.SetLayer(kInteractiveLayer);
    object.GetTransform().SetPosition(position);
    object.AddComponent<platform::BoxCollider>();
    return object;
  }

  template <class T>
  T& Interactive(platform::Engine& e, const std::string& name, ObjectData& kind, const platform::Vector3& position) {
    T& component = Solid(e, name, position).AddComponent<T>();
    SetField(component, "Info", &kind);
    return component;
  }

  // An in-hands model of `kind` under the player's holder; call it inside `more`.
  ObjectDummyView* Model(platform::Engine& e, const std::string& name, ObjectData& kind) {
    auto& view = e.CreateObject(name, hands).AddComponent<ObjectDummyView>();
    SetField(view, "Info", &kind);
    return &view;
  }

  platform::Transform& View() const { return camera->Owner().GetTransform(); }

  // Turns the view towards a world point.
  void LookAt(const platform::Vector3& point) {
    View().SetRotation(platform::LookRotation(point - View().Position()));
  }

  // One frame with the interact key going down in it, then the key let go between frames.
  void PressInteract(float frameTime = 0.1f) {
    platform::Input& input = engine.System<platform::Input>();
    input.ChangeKey(platform::Key::E, true);
    Frames(1, frameTime);
    input.ChangeKey(platform::Key::E, false);
  }

  bool PromptShown() const { return interactionButton->ActiveSelf(); }
  // The name on the prompt, or "" while the label is hidden.
  std::string ShownName() const { return objectNameText->Owner().ActiveSelf() ? objectNameText->Text() : ""; }

  // The target of every marker bound now, in pool order.
  std::vector<platform::Transform*> MarkedTargets() const {
    std::vector<platform::Transform*> out;
    for (WorldSpaceMarker* marker : markers) {
      if (marker->IsActive()) out.push_back(marker->Target());
    }
    return out;
  }

  // What gameplay asked of the advert and analytics services, in order.
  std::vector<std::string> ServiceCalls() const { return serviceCalls; }
  std::vector<std::string> serviceCalls;

  LocalizationScope names{{TextItem("key_name", "Old key", "Старый ключ", "", "", "", "", "", "", ""),
                           TextItem("fuse_name", "Fuse", "Предохранитель", "", "", "", "", "", "", ""),
                           TextItem("lamp_name", "Lamp", "Лампа", "", "", "", "", "", "", ""),
                           TextItem("door_name", "Cellar door", "Дверь в погреб", "", "", "", "", "", "", "")}};
  std::unique_ptr<ObjectData> key = MakeObjectKind("key", "key_name");
  std::unique_ptr<ObjectData> fuse = MakeObjectKind("fuse", "fuse_name");
  std::unique_ptr<ObjectData> lamp = MakeObjectKind("lamp", "lamp_name");

  platform::Transform* hands = nullptr;
  InteractiveController* controller = nullptr;
  SoundPlayer* pickupSound = nullptr;
  platform::SceneObject* services = nullptr;

 private:
  void BuildPointingLevel(platform::Engine& e) {
    BuildLevel(e);
    for (platform::Transform* child : player->GetTransform().Children()) {
      if (child->Owner().Name() == "Hands") hands = child;
    }
    e.CreateObject("Audio").AddComponent<AudioManager>();
    pickupSound = &e.CreateObject("PickupSound", &player->GetTransform()).AddComponent<SoundPlayer>();
    SetField(*character, "_pickupSoundPlayer", pickupSound);
    View().SetParent(&player->GetTransform(), false);
    View().SetLocalPosition(platform::Vector3(0.0f, kEyeHeight, 0.0f));
    controller = &player->AddComponent<InteractiveController>();
    SetField(*controller, "_maxDistance", kReach);
    SetField(*controller, "_interactiveMask", platform::LayerBit(kInteractiveLayer));
    services = nullptr;
    if (pointingShape_.services) {
      services = &e.CreateObject("Services");
      services->AddComponent<RemoteConfigManager>();  // the ads manager listens to it
      services->AddComponent<RecordingAds>().calls = &serviceCalls;
      services->AddComponent<RecordingAnalytics>().calls = &serviceCalls;
    }
    if (more_) more_(e);
  }

  std::function<void(platform::Engine&)> more_;
  PointingShape pointingShape_;
};
