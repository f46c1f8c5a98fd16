#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineTest.h"

// A level of boxes: a 20 m x 20 m floor whose top is at y = 0, and what each test adds on it.
struct BoxLevel {
  static platform::BoxCollider& Box(platform::Engine& e, const std::string& name, const platform::Vector3& center,
                                    const platform::Vector3& size) {
    platform::SceneObject& o = e.CreateObject(name);
    o.GetTransform().SetPosition(center);
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  static void Floor(platform::Engine& e) { Box(e, "Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); }
  // A wall across the way from x = -5 to x = 5, 8 m wide, open at both ends.
  static platform::BoxCollider& Wall(platform::Engine& e) { return Box(e, "Wall", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 8.0f}); }

  static platform::NavMeshAgent& Agent(platform::Engine& e, const platform::Vector3& position,
                                       const std::string& name = "Agent") {
    platform::SceneObject& o = e.CreateObject(name);
    o.GetTransform().SetPosition(position);
    return o.AddComponent<platform::NavMeshAgent>();
  }
};

class NavTest : public EngineTest, public BoxLevel {
 protected:
  platform::NavigationSystem& Navigation() { return engine.System<platform::NavigationSystem>(); }
  // A level of the floor alone with one agent on it.
  platform::NavMeshAgent& AgentOnFloor(const platform::Vector3& position, const std::string& name = "Agent") {
    platform::NavMeshAgent* agent = nullptr;
    Build([&](platform::Engine& e) {
      Floor(e);
      agent = &Agent(e, position, name);
    });
    return *agent;
  }
};
