#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace platform {

// Runs one loaded scene at a time on one thread. One frame, in this order (systems of one phase
// run in the order of SystemPlace):
//  0. first-frame hooks;
//  1. physics steps while the scaled time holds a whole fixed step (none at time scale 0):
//     physics-step hooks, simulation, trigger notifications, physics-step routines;
//  2. input and main-thread continuations;  3. per-frame hooks, then per-frame systems;
//     destructions requested so far take effect;  4. routines due on seconds or conditions;
//  5. tweens;  6. after-frame hooks;  7. rendering;  8. interface-draw hooks, then presenting;
//  9. end-of-frame routines;  10. remaining destructions and a requested scene load.
// A frame's real time counts at most kMaxFrameTime; the rest of a longer stall is dropped.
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
  using SceneBuilder = std::function<void(Engine&)>;
  int RegisterScene(std::string path, SceneBuilder builder);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  // The path of a build index, or "" outside the list.
  std::string ScenePath(int index) const;
  // The build index of a path, or -1.
  int SceneIndex(const std::string& path) const;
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
  bool TearingDown() const { return tearingDown_; }

  // --- Scene objects. ---
  // A new object, active, at the scene root or as the last child of `parent` (local pose at
  // its defaults either way).
  SceneObject& CreateObject(std::string name = "New Object", Transform* parent = nullptr);
  // Takes effect after the current pass (or once `delay` seconds of scaled time have passed since
  // the call, counted as a wait begun then would count them, whether or not the object is
  // active). Until then the object is live and answers. Asked for
  // between frames, it takes effect at the start of the next frame or at FlushDestructions().
  void Destroy(SceneObject& object, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);
  // Carries out the destructions asked for between frames now.
  void FlushDestructions();
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // The first component of type T anywhere in the loaded scene, in hierarchy order.
  template <class T>
  T* FindAnywhere(bool includeInactive = false) const {
    for (SceneObject* root : roots_) {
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
    const std::size_t slot = SystemSlot<S>();
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    if (!systemsBySlot_[slot]) {
      auto system = std::make_unique<S>(*this);
      systemsBySlot_[slot] = system.get();
      AddSystem(S::kPlace, std::move(system));
    }
    return *static_cast<S*>(systemsBySlot_[slot]);
  }
  template <class S>
  S* SystemIfMade() const {
    const std::size_t slot = SystemSlot<S>();
    return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
  }
  // Queues work for the main thread (from any thread); it runs in the input phase.
  void Post(std::function<void()> task);

  // --- Timed routines (through Script). ---
  RoutineHandle StartRoutine(Script& owner, Routine routine);
  // Stops the owner's routine with this serial, or all of them for serial 0.
  void StopRoutines(Script& owner, std::uint64_t serial);

  // --- Hooks. ---
  // Runs f; an exception becomes one error line naming the hook, the component and its object.
  template <class F>
  static void Guarded(const Component& component, const char* hook, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogHookFailure(component, hook, e.what());
    } catch (...) {
      LogHookFailure(component, hook, "unknown exception");
    }
  }
  static void LogHookFailure(const Component& component, const char* hook, const char* what);

  // Sends a trigger-volume notification to the active, enabled scripts of `object`.
  void SendTriggerEnter(SceneObject& object, Collider& other);
  void SendTriggerExit(SceneObject& object, Collider& other);

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Behaviour;

  struct SceneEntry {
    std::string path;
    SceneBuilder builder;
  };
  struct RoutineEntry {
    Routine::Handle handle;
    Script* owner = nullptr;
    std::uint64_t serial = 0;
    bool running = false;
    bool stopRequested = false;
  };
  struct PendingScript {
    Script* script;
    ObjectId id;
  };
  struct DelayedDestroy {
    ObjectId id;
    float remaining;
    std::int64_t askedInFrame;  // the frame count when asked (the last frame's, between frames)
  };

  template <class S>
  static std::size_t SystemSlot() {
    static const std::size_t slot = nextSystemSlot_++;
    return slot;
  }
  static inline std::size_t nextSystemSlot_ = 0;

  bool IsInBuild(int index) const;
  template <class Hook>
  void SendToActiveScripts(SceneObject& object, Script::Hook written, const char* hookName, Hook hook);
  void RefreshActivity(SceneObject& object);
  void Propagate(SceneObject& object, bool parentActive);
  void RefreshComponent(Component& component);
  void ComponentAdded(Component& component);
  void ComponentCreated(Component& component);
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);

  void DestroyPending();
  void DestroyNow(ObjectId id);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void EndComponent(Component& component);
  static void CollectDying(SceneObject& object, std::vector<SceneObject*>& dying);
  void ReleaseObject(SceneObject& object);
  void CountDownDelayedDestructions();

  void RunPhysicsSteps();
  void RunFirstFrameHooks();
  template <class Hook>
  void ForEachRunningScript(Script::Hook pass, const char* hookName, Hook hook);
  void JoinPasses(Script& script);
  void LeavePasses(Script& script);
  void ResumeRoutines(WaitKind kind);
  void Resume(std::size_t index);
  bool ConditionHolds(RoutineEntry& entry);
  void EndRoutinesOf(SceneObject& object);
  void CompactAfterFrame();
  void AddSystem(SystemPlace place, std::unique_ptr<EngineSystem> system);
  void RunSystems(EnginePhase phase);
  void RunPostedTasks();

  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  int requestedScene_ = -1;
  bool sceneRunning_ = false;
  bool building_ = false;
  bool tearingDown_ = false;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  // Per pass hook, the scripts whose type writes it, in creation order; entries of destroyed
  // scripts are null until the frame ends.
  struct PassList {
    std::vector<Script*> scripts;
    bool hasGaps = false;
  };
  std::array<PassList, Script::kPassHookCount> passes_;
  std::vector<PendingScript> pendingFirstFrame_;
  std::vector<PendingScript> stillPending_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<ObjectId> destroyBatch_;
  std::vector<SceneObject*> spareDying_;  // lent to one DestroyObjectNow at a time
  std::vector<DelayedDestroy> delayedDestroy_;

  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineSerial_ = 1;
  int runningRoutines_ = 0;
  bool routinesHaveGaps_ = false;

  struct PlacedSystem {
    SystemPlace place;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<PlacedSystem> systems_;  // in SystemPlace order
  std::vector<EngineSystem*> systemsBySlot_;
  std::size_t runningSystem_ = 0;
  bool systemsRunning_ = false;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> runningPosted_;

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
