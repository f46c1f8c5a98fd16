#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DestructionQueue.h"
#include "platform/core/Object.h"

namespace platform {

class Component;
class Engine;
class HookPasses;
class RoutineScheduler;
class SceneObject;
class Transform;

// Owns the loaded scene's objects and roots: their creation, activity and destruction, with the
// hooks each change sends. Relies on the hook passes and routine scheduler to enrol and end scripts.
class SceneLifecycle {
 public:
  SceneLifecycle(Engine& engine, HookPasses& passes, RoutineScheduler& routines);
  ~SceneLifecycle();
  SceneLifecycle(const SceneLifecycle&) = delete;
  SceneLifecycle& operator=(const SceneLifecycle&) = delete;

  // A new object, active once the scene runs, at the root or as the last child of `parent`.
  SceneObject& CreateObject(std::string name, Transform* parent);
  const std::vector<SceneObject*>& Roots() const { return roots_; }

  // The built scene starts: its objects become active and their components are created.
  void Start();
  // Destroys every object, also those that destroy hooks make meanwhile, and every destruction
  // still asked for.
  void TearDown();
  bool TearingDown() const { return tearingDown_; }

  // Asks for a destruction: after the current pass, or once `delay` scaled seconds have passed
  // since `frame`.
  void Destroy(SceneObject& object, float delay, std::int64_t frame);
  void Destroy(Component& component, float delay, std::int64_t frame);
  // Carries out the destructions that are due.
  void DestroyPending();
  void CountDownDelayedDestructions(float frameTime, std::int64_t frame);

  // What the object model reports. Each is ignored for an object made outside a scene (a
  // template's content), which never becomes active.
  // Its own active flag or its parent changed: the subtree's activity follows at once.
  static void HierarchyChanged(SceneObject& object);
  static void RootAdded(SceneObject& object);
  static void RootRemoved(SceneObject& object);
  // Added to its object: on an active object it is created and enabled at once.
  static void Attached(Component& component);
  // Its enabled flag changed: the enable or disable hook runs at once if activity changed.
  static void EnabledChanged(Component& component);

 private:
  void RefreshActivity(SceneObject& object);
  void Propagate(SceneObject& object, bool parentActive);
  void RefreshComponent(Component& component);
  void EndRoutinesOf(SceneObject& object);

  std::vector<ObjectId> RootIds() const;
  // The scene object behind a live id that was a scene object's, or null.
  static SceneObject* FindObject(ObjectId id);
  void DestroyNow(ObjectId id);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  // Its disable and destroy hooks, then its routines end. False if a hook carried out its
  // object's destruction at once, which freed it.
  bool EndComponent(Component& component);
  void EndComponentsOf(SceneObject& object);
  static void CollectDying(SceneObject& object, std::vector<SceneObject*>& dying);
  void ReleaseObject(SceneObject& object);

  Engine& engine_;
  HookPasses& passes_;
  RoutineScheduler& routines_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> spareDying_;  // lent to one DestroyObjectNow at a time
  DestructionQueue destructions_;
  bool running_ = false;
  bool tearingDown_ = false;
};

}  // namespace platform
