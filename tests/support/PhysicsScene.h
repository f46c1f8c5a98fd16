#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FirstPersonWalker.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

// Writes every trigger-volume notification its object receives as "<object> enter <other>" or
// "<object> exit <other>", the other named by its collider's scene object.
class TriggerLog : public platform::Script {
 public:
  Journal* journal = nullptr;

 protected:
  void OnTriggerVolumeEnter(platform::Collider& other) override {
    journal->Add(Owner().Name() + " enter " + other.Owner().Name());
  }
  void OnTriggerVolumeExit(platform::Collider& other) override {
    journal->Add(Owner().Name() + " exit " + other.Owner().Name());
  }
};

// A running empty scene to which tests add objects with physics parts; one frame of 0.02 s is
// exactly one physics step.
class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    EngineTest::SetUp();
    Build([](platform::Engine&) {});
  }

  platform::SceneObject& Object(const std::string& name, const platform::Vector3& position,
                                platform::Transform* parent = nullptr) {
    platform::SceneObject& o = engine.CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }

  platform::BoxCollider& Box(const std::string& name, const platform::Vector3& position,
                             const platform::Vector3& size = platform::Vector3(1.0f), bool trigger = false) {
    auto& box = Object(name, position).AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }

  // A box that reports its notifications to `journal`.
  platform::BoxCollider& LoggedBox(const std::string& name, const platform::Vector3& position, bool trigger,
                                   const platform::Vector3& size = platform::Vector3(1.0f)) {
    platform::BoxCollider& box = Box(name, position, size, trigger);
    box.Owner().AddComponent<TriggerLog>().journal = &journal;
    return box;
  }

  // The movement kit's player standing at the origin, facing +z: an upright capsule on a rigid
  // body, with the view's pivot ("Pivot") at eye height.
  platform::FirstPersonWalker& WalkingPlayer() {
    platform::SceneObject& player = Object("Player", platform::Vector3(0.0f));
    player.AddComponent<platform::CapsuleCollider>().SetCenter(platform::Vector3(0.0f, 1.0f, 0.0f));
    player.AddComponent<platform::RigidBody>();
    platform::Transform& pivot = Object("Pivot", platform::Vector3(0.0f, 1.6f, 0.0f), &player.GetTransform()).GetTransform();
    auto& walker = player.AddComponent<platform::FirstPersonWalker>();
    platform::FirstPersonWalker::Settings settings;
    settings.cameraPitch = &pivot;
    walker.SetSettings(settings);
    return walker;
  }

  void Steps(int count) { Frames(count, kStep); }

  Journal journal;
};
