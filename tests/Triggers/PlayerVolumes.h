#pragma once

#include <string>
#include <vector>

#include "Actions/DummyAction.h"
#include "Trigger Handlers/SimpleHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "support/Steps.h"

// Player volumes and colliders walking through them. Build them inside Build(...), so handlers
// find their fields in place at creation. One frame of 0.02 s is one physics step.
class PlayerVolumeTest : public StepTest {
 protected:
  static constexpr float kStep = 0.02f;
  const platform::Vector3 kOutside{10.0f, 0.0f, 0.0f};
  const platform::Vector3 kInside{0.5f, 0.0f, 0.0f};

  template <class Trigger>
  platform::SceneObject& Volume(const std::string& name) {
    platform::SceneObject& volume = engine.CreateObject(name);
    auto& box = volume.AddComponent<platform::BoxCollider>();
    box.SetSize(platform::Vector3(2.0f));
    box.SetTrigger(true);
    volume.AddComponent<Trigger>();
    return volume;
  }

  // A solid collider on an object with `tag`, outside every volume.
  platform::SceneObject& Walker(const std::string& name, const std::string& tag = "Player") {
    platform::SceneObject& walker = engine.CreateObject(name);
    walker.SetTag(tag);
    walker.GetTransform().SetPosition(kOutside);
    walker.AddComponent<platform::BoxCollider>();
    return walker;
  }

  // A handler on `volume` playing one instant step, watched under `label`.
  SimpleHandler& Handler(platform::SceneObject& volume, const std::string& label, bool oneTimeUse = false) {
    auto& handler = volume.AddComponent<SimpleHandler>();
    auto& step = Make<DummyAction>(label);
    SetField(handler, "_actions", StepList({&step}));
    SetField(handler, "_isOneTimeUse", oneTimeUse);
    Watch(step, label);
    return handler;
  }

  void Walk(platform::SceneObject& walker, const platform::Vector3& to) {
    walker.GetTransform().SetPosition(to);
    Frames(1, kStep);
  }
};
