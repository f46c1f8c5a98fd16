#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/HookGuard.h"
#include "platform/core/HookPasses.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneBuildList.h"
#include "platform/core/SceneLifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/core/SystemRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace platform {

// Runs one loaded scene at a time on one thread: the frame and its clock, over parts that each
// keep one job (the build list, the scene lifecycle, the hook passes, the routine scheduler, the
// systems and the main-thread queue). Step runs a frame in the order the README's "The frame"
// gives. A frame's real time counts at most kMaxFrameTime; the rest of a longer stall is dropped.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread's game (the most recently made one that still exists).
  static Engine& Current();
  static Engine* CurrentOrNull();

  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // --- Scenes: a build list of paths, each built by a builder function. ---
  using SceneBuilder = SceneBuildList::Builder;
  int RegisterScene(std::string path, SceneBuilder builder) { return builds_.Add(std::move(path), std::move(builder)); }
  int SceneCount() const { return builds_.Count(); }
  // The path of a build index, or "" outside the list.
  std::string ScenePath(int index) const { return builds_.Path(index); }
  // The build index of a path, or -1.
  int SceneIndex(const std::string& path) const { return builds_.IndexOf(path); }
  int ActiveSceneIndex() const { return activeScene_; }
  // Requests a load; it takes effect at the end of the current frame (at once outside a frame).
  // Asked for while a scene is being built or torn down, it waits for the end of the next frame.
  void LoadScene(int index);
  // Tears down the current scene and builds another now. Not for use inside a frame; asked for
  // during a build or a teardown, it is queued as LoadScene would queue it.
  void LoadSceneNow(int index);
  // Builds a scene that is not in the build list (index -1), e.g. one made by a test.
  void BuildScene(const SceneBuilder& builder);
  void UnloadScene();
  // True while UnloadScene destroys the scene's objects: systems then skip the notifications
  // that a single destruction would send to the objects that remain.
  bool TearingDown() const { return scene_.TearingDown(); }

  // --- Scene objects. ---
  // A new object, active, at the scene root or as the last child of `parent` (local pose at
  // its defaults either way).
  SceneObject& CreateObject(std::string name = "New Object", Transform* parent = nullptr) {
    return scene_.CreateObject(std::move(name), parent);
  }
  // Takes effect after the current pass (or once `delay` seconds of scaled time have passed since
  // the call, counted as a wait begun then would count them, whether or not the object is
  // active). Until then the object is live and answers. Asked for
  // between frames, it takes effect at the start of the next frame or at FlushDestructions().
  void Destroy(SceneObject& object, float delay = 0.0f) { scene_.Destroy(object, delay, frameCount_); }
  void Destroy(Component& component, float delay = 0.0f) { scene_.Destroy(component, delay, frameCount_); }
  // Carries out the destructions asked for between frames now.
  void FlushDestructions();
  const std::vector<SceneObject*>& Roots() const { return scene_.Roots(); }
  // The first component of type T anywhere in the loaded scene, in hierarchy order.
  template <class T>
  T* FindAnywhere(bool includeInactive = false) const {
    for (SceneObject* root : Roots()) {
      if (T* t = root->FindBelow<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  // --- Frames and time. ---
  void Step(float realFrameTime);
  bool InFrame() const { return inFrame_; }
  // The scaled frame time, read at this moment (the fixed step time inside a physics step).
  float FrameTime() const { return inPhysicsStep_ ? fixedStepTime_ : realFrameTime_ * timeScale_; }
  float RealFrameTime() const { return realFrameTime_; }
  // The real frame time as given, before the stall cap: what a frame-rate display counts.
  float MeasuredFrameTime() const { return measuredFrameTime_; }
  float FixedStepTime() const { return fixedStepTime_; }
  // The part of a fixed step (0..1) that the scaled time has gathered since the last physics
  // step: how far the frame's picture lies between the last two simulated poses.
  float PhysicsStepFraction() const;
  void SetFixedStepTime(float t) { fixedStepTime_ = t; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) {
    const float before = std::exchange(timeScale_, scale < 0.0f ? 0.0f : scale);
    Trace::PostChange("time scale changed", nullptr, before, timeScale_);
  }
  std::int64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }
  double ScaledTimeSinceStart() const { return scaledTime_; }
  double RealTimeSinceStart() const { return realTime_; }

  // --- Systems and continuations. ---
  template <class S>
  S& System() {
    return systems_.Get<S>(*this);
  }
  template <class S>
  S* SystemIfMade() const {
    return systems_.Find<S>();
  }
  // Queues work for the main thread (from any thread); it runs in the input phase.
  void Post(std::function<void()> task) { posted_.Post(std::move(task)); }

  // --- Timed routines (through Script). ---
  RoutineHandle StartRoutine(Script& owner, Routine routine) { return routines_.Start(owner, std::move(routine)); }
  // Stops the owner's routine with this serial, or all of them for serial 0.
  void StopRoutines(Script& owner, std::uint64_t serial) { routines_.Stop(owner, serial); }

  // --- Hooks. ---
  // Runs f; an exception becomes one error line naming the hook, the component and its object.
  template <class F>
  static void Guarded(const Component& component, const char* hook, F&& f) {
    RunGuarded(component, hook, std::forward<F>(f));
  }
  static void LogHookFailure(const Component& component, const char* hook, const char* what) {
    platform::LogHookFailure(component, hook, what);
  }

  // Sends a trigger-volume notification to the active, enabled scripts of `object`.
  void SendTriggerEnter(SceneObject& object, Collider& other) { HookPasses::SendTriggerEnter(object, other); }
  void SendTriggerExit(SceneObject& object, Collider& other) { HookPasses::SendTriggerExit(object, other); }

 private:
  bool IsInBuild(int index) const;
  void RunPhysicsSteps();
  void CompactAfterFrame();

  SceneBuildList builds_;
  HookPasses passes_;
  RoutineScheduler routines_;
  SceneLifecycle scene_{*this, passes_, routines_};
  SystemRegistry systems_;
  MainThreadQueue posted_;

  int activeScene_ = -1;
  int requestedScene_ = -1;
  bool building_ = false;

  float realFrameTime_ = 0.0f;
  float measuredFrameTime_ = 0.0f;
  float fixedStepTime_ = 0.02f;
  float timeScale_ = 1.0f;
  float physicsAccumulator_ = 0.0f;
  std::int64_t frameCount_ = 0;
  double scaledTime_ = 0.0;
  double realTime_ = 0.0;
  bool inFrame_ = false;
  bool inPhysicsStep_ = false;

  Engine* previous_ = nullptr;
};

// Shorthands for the current engine, as game code uses them.
inline SceneObject& CreateSceneObject(std::string name = "New Object") {
  return Engine::Current().CreateObject(std::move(name));
}
inline void Destroy(SceneObject& object, float delay = 0.0f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0.0f) { Engine::Current().Destroy(component, delay); }

}  // namespace platform
