#include "platform/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace platform {
namespace {

thread_local Engine* currentEngine = nullptr;

// Scripts lie apart on the heap and a pass reads little of each: without asking for them
// early, a pass over thousands of them waits on memory at every step.
constexpr std::size_t kFetchAhead = 32;

void FetchSoon(const Script* script) {
  if (!script) return;
  const auto* bytes = reinterpret_cast<const char*>(script);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + 64);  // its flags and the first fields of the type's own
}

}  // namespace

namespace detail {
std::int64_t CurrentFrameForWaits() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FrameCount() : 0;
}

void ReportHandlerFailure(const Object* owner, const char* what) {
  if (const auto* component = dynamic_cast<const Component*>(owner)) {
    Engine::LogHookFailure(*component, "event handler", what);
  } else {
    Log::Error(std::string("Exception in event handler: ") + what);
  }
}
}  // namespace detail

Engine::Engine() : previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
  UnloadScene();
  systems_.clear();
  currentEngine = previous_;
}

Engine& Engine::Current() {
  assert(currentEngine && "no engine exists");
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

// ---------------------------------------------------------------------------------- scenes

int Engine::RegisterScene(std::string path, SceneBuilder builder) {
  scenes_.push_back(SceneEntry{std::move(path), std::move(builder)});
  return static_cast<int>(scenes_.size()) - 1;
}

std::string Engine::ScenePath(int index) const {
  return index >= 0 && index < SceneCount() ? scenes_[static_cast<std::size_t>(index)].path : std::string();
}

int Engine::SceneIndex(const std::string& path) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

bool Engine::IsInBuild(int index) const {
  if (index >= 0 && index < SceneCount()) return true;
  Log::Error("Scene with build index " + std::to_string(index) + " is not in the build.");
  return false;
}

void Engine::LoadScene(int index) {
  if (!IsInBuild(index)) return;
  if (inFrame_ || building_ || tearingDown_) {
    requestedScene_ = index;
  } else {
    LoadSceneNow(index);
  }
}

void Engine::LoadSceneNow(int index) {
  if (!IsInBuild(index)) return;
  if (building_ || tearingDown_) {
    requestedScene_ = index;  // never nested inside the running build or teardown
    return;
  }
  const SceneBuilder builder = scenes_[static_cast<std::size_t>(index)].builder;
  BuildScene(builder);
  activeScene_ = index;
  Trace::Post("scene loaded", nullptr, scenes_[static_cast<std::size_t>(index)].path);
}

void Engine::BuildScene(const SceneBuilder& builder) {
  assert(!inFrame_ && !building_ && !tearingDown_ && "a scene is built between frames; use LoadScene inside one");
  UnloadScene();
  activeScene_ = -1;
  building_ = true;
  // Every field is in place before the first creation hook: build inert, then activate.
  builder(*this);
  sceneRunning_ = true;
  const std::vector<SceneObject*> roots = roots_;
  for (SceneObject* root : roots) {
    if (Object::IsLive(root->Id())) RefreshActivity(*root);
  }
  building_ = false;
}

void Engine::UnloadScene() {
  std::vector<SceneObject*> roots;
  roots.swap(roots_);  // taken whole, so each root's removal does not search the list
  tearingDown_ = true;
  for (SceneObject* root : roots) DestroyObjectNow(*root);
  // Destroy hooks may have made new objects; they go with the scene too.
  while (!roots_.empty()) DestroyObjectNow(*roots_.back());
  tearingDown_ = false;
  sceneRunning_ = false;
  pendingDestroy_.clear();
  delayedDestroy_.clear();
  pendingFirstFrame_.clear();
  CompactAfterFrame();
  RunSystems(EnginePhase::SceneUnload);
}

// ---------------------------------------------------------------------------- scene objects

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  object.storageIndex_ = objects_.size() - 1;
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  } else {
    roots_.push_back(&object);
  }
  RefreshActivity(object);
  return object;
}

void Engine::AddRoot(SceneObject& object) { roots_.push_back(&object); }

void Engine::RemoveRoot(SceneObject& object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

void Engine::Destroy(SceneObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0.0f) {
    delayedDestroy_.push_back(DelayedDestroy{object.Id(), delay, frameCount_});
    return;
  }
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(object.Id());
}

void Engine::Destroy(Component& component, float delay) {
  if (component.destroyed_) return;
  if (&component == &component.owner_->transform_) {
    Log::Error("A transform is removed only with its scene object.");
    return;
  }
  if (delay > 0.0f) {
    delayedDestroy_.push_back(DelayedDestroy{component.Id(), delay, frameCount_});
    return;
  }
  component.destroyRequested_ = true;
  pendingDestroy_.push_back(component.Id());
}

void Engine::FlushDestructions() {
  assert(!inFrame_ && "inside a frame destructions take effect after the current pass");
  DestroyPending();
}

void Engine::DestroyPending() {
  // Destroy hooks may ask for more destructions; they are carried out in the same round.
  while (!pendingDestroy_.empty()) {
    destroyBatch_.swap(pendingDestroy_);
    for (ObjectId id : destroyBatch_) DestroyNow(id);
    destroyBatch_.clear();
  }
}

void Engine::DestroyNow(ObjectId id) {
  Object* target = Object::Find(id);
  if (!target) return;
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    DestroyObjectNow(*object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(*component);
  }
}

void Engine::CountDownDelayedDestructions() {
  if (delayedDestroy_.empty()) return;
  const float dt = FrameTime();
  for (std::size_t i = 0; i < delayedDestroy_.size();) {
    DelayedDestroy& d = delayedDestroy_[i];
    if (d.askedInFrame >= frameCount_) {  // like a wait, it counts from the next frame on
      ++i;
      continue;
    }
    d.remaining -= dt;
    if (d.remaining <= Time::kTolerance) {
      pendingDestroy_.push_back(d.id);
      delayedDestroy_[i] = delayedDestroy_.back();
      delayedDestroy_.pop_back();
    } else {
      ++i;
    }
  }
}

void Engine::DestroyComponentNow(Component& component) {
  if (component.ending_) return;
  EndComponent(component);
  component.destroyed_ = true;
  auto& list = component.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Engine::EndComponent(Component& component) {
  component.ending_ = true;
  component.destroyRequested_ = true;
  if (component.activeAndEnabled_) {
    component.activeAndEnabled_ = false;
    Guarded(component, "disable hook", [&] { component.ActivityChanged(false); });
  }
  if (Script* script = component.AsScript()) {
    if (script->routineCount_ > 0) StopRoutines(*script, 0);
    if (script->created_) LeavePasses(*script);
    script->firstFramePending_ = false;
  }
  if (component.created_) Guarded(component, "destroy hook", [&] { component.Destroyed(); });
}

void Engine::CollectDying(SceneObject& object, std::vector<SceneObject*>& dying) {
  if (!object.destroyed_) {
    object.destroyed_ = true;
    object.destroyRequested_ = true;
    dying.push_back(&object);
  }
  for (Transform* child : object.transform_.children_) CollectDying(child->Owner(), dying);
}

void Engine::DestroyObjectNow(SceneObject& object) {
  if (object.destroyed_) return;
  // Every hook of the subtree runs while all of it is live and findable: the disable hooks
  // (parent first), then the destroy hooks; only then do its references die, all together.
  // Lent out, not shared: a destroy hook may flush destructions and come back in here.
  std::vector<SceneObject*> dying = std::move(spareDying_);
  dying.clear();
  CollectDying(object, dying);
  Propagate(object, false);
  for (std::size_t i = 0; i < dying.size(); ++i) {
    SceneObject& o = *dying[i];
    for (std::size_t c = 0; c < o.components_.size(); ++c) {
      if (!o.components_[c]->ending_) EndComponent(*o.components_[c]);
    }
  }
  CollectDying(object, dying);  // objects that the destroy hooks made below it go too
  for (SceneObject* o : dying) {
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      c->MarkDestroyed();
    }
  }
  for (SceneObject* o : dying) {
    const Transform* parent = o->transform_.parent_;
    if (!parent || !parent->Owner().destroyed_) o->transform_.Detach();  // also one moved out meanwhile
  }
  for (SceneObject* o : dying) ReleaseObject(*o);
  spareDying_ = std::move(dying);
}

void Engine::ReleaseObject(SceneObject& object) {
  const std::size_t index = object.storageIndex_;
  std::swap(objects_[index], objects_.back());
  objects_[index]->storageIndex_ = index;
  objects_.pop_back();
}

// ------------------------------------------------------------------------------- activity

void Engine::RefreshActivity(SceneObject& object) {
  const Transform* parent = object.transform_.parent_;
  Propagate(object, parent ? parent->Owner().activeInHierarchy_ : sceneRunning_);
}

void Engine::Propagate(SceneObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  if (!active) EndRoutinesOf(object);
  // Hooks may change the hierarchy; indices and sizes are read again at every step.
  for (std::size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
    Propagate(object.transform_.children_[i]->Owner(), object.activeInHierarchy_);
  }
}

void Engine::RefreshComponent(Component& component) {
  if (component.destroyed_) return;
  SceneObject& owner = *component.owner_;
  if (owner.activeInHierarchy_ && !component.created_) {
    component.created_ = true;
    ComponentCreated(component);
    Guarded(component, "creation hook", [&] { component.Created(); });
    if (component.destroyed_) return;
  }
  const bool active = component.created_ && owner.activeInHierarchy_ && component.EnabledFlag();
  if (active == component.activeAndEnabled_) return;
  component.activeAndEnabled_ = active;
  Guarded(component, active ? "enable hook" : "disable hook", [&] { component.ActivityChanged(active); });
}

void Engine::ComponentAdded(Component& component) {
  if (component.owner_->activeInHierarchy_) RefreshComponent(component);
}

void Engine::JoinPasses(Script& script) {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    if ((script.writtenHooks_ & (1u << pass)) == 0) continue;
    script.passSlots_[pass] = static_cast<std::uint32_t>(passes_[pass].scripts.size());
    passes_[pass].scripts.push_back(&script);
  }
}

void Engine::LeavePasses(Script& script) {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    if ((script.writtenHooks_ & (1u << pass)) == 0) continue;
    passes_[pass].scripts[script.passSlots_[pass]] = nullptr;
    passes_[pass].hasGaps = true;
  }
}

void Engine::ComponentCreated(Component& component) {
  if (Script* script = component.AsScript()) {
    JoinPasses(*script);
    script->firstFramePending_ = true;
    pendingFirstFrame_.push_back(PendingScript{script, script->Id()});
  }
}

// --------------------------------------------------------------------------------- frames

void Engine::Step(float realFrameTime) {
  assert(!inFrame_ && "frames do not nest");
  inFrame_ = true;
  ++frameCount_;
  measuredFrameTime_ = std::max(realFrameTime, 0.0f);
  realFrameTime_ = std::min(measuredFrameTime_, kMaxFrameTime);
  realTime_ += realFrameTime_;
  DestroyPending();  // asked for between frames

  RunFirstFrameHooks();
  RunPhysicsSteps();

  RunSystems(EnginePhase::Input);
  RunPostedTasks();

  ForEachRunningScript(Script::kFrameHook, "per-frame hook", [](Script& s) { s.OnFrame(); });
  RunSystems(EnginePhase::PerFrame);
  DestroyPending();

  CountDownDelayedDestructions();
  ResumeRoutines(WaitKind::ScaledSeconds);

  RunSystems(EnginePhase::Tweens);
  ForEachRunningScript(Script::kAfterFrameHook, "after-frame hook", [](Script& s) { s.OnAfterFrame(); });
  RunSystems(EnginePhase::Render);
  ForEachRunningScript(Script::kInterfaceDrawHook, "interface-draw hook", [](Script& s) { s.OnInterfaceDraw(); });
  RunSystems(EnginePhase::Present);
  ResumeRoutines(WaitKind::EndOfFrame);

  scaledTime_ += FrameTime();
  DestroyPending();
  CompactAfterFrame();
  inFrame_ = false;

  if (requestedScene_ >= 0) {
    const int index = std::exchange(requestedScene_, -1);
    LoadSceneNow(index);
  }
}

void Engine::RunPhysicsSteps() {
  if (timeScale_ <= 0.0f || fixedStepTime_ <= 0.0f) return;
  physicsAccumulator_ += realFrameTime_ * timeScale_;
  while (physicsAccumulator_ + Time::kTolerance >= fixedStepTime_) {
    physicsAccumulator_ -= fixedStepTime_;
    inPhysicsStep_ = true;
    ForEachRunningScript(Script::kPhysicsStepHook, "physics-step hook", [](Script& s) { s.OnPhysicsStep(); });
    RunSystems(EnginePhase::PhysicsSimulate);
    RunSystems(EnginePhase::PhysicsContacts);
    ResumeRoutines(WaitKind::PhysicsStep);
    inPhysicsStep_ = false;
    if (timeScale_ <= 0.0f) break;
  }
  if (physicsAccumulator_ < 0.0f) physicsAccumulator_ = 0.0f;
}

void Engine::RunFirstFrameHooks() {
  // Scripts created by these hooks wait for the next frame's pass.
  const std::size_t count = pendingFirstFrame_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const PendingScript pending = pendingFirstFrame_[i];
    if (!Object::IsLive(pending.id)) continue;
    Script* s = pending.script;
    if (!s->firstFramePending_) continue;
    if (!s->activeAndEnabled_) {
      stillPending_.push_back(pending);
      continue;
    }
    s->firstFramePending_ = false;
    s->firstFrameDone_ = true;
    if (s->Writes(Script::kFirstFrameHook)) Guarded(*s, "first-frame hook", [s] { s->OnFirstFrame(); });
  }
  for (std::size_t i = count; i < pendingFirstFrame_.size(); ++i) stillPending_.push_back(pendingFirstFrame_[i]);
  pendingFirstFrame_.swap(stillPending_);
  stillPending_.clear();
}

template <class Hook>
void Engine::ForEachRunningScript(Script::Hook pass, const char* hookName, Hook hook) {
  // Read by index: a hook may create scripts, which join the list after this pass's end.
  const std::vector<Script*>& scripts = passes_[static_cast<std::size_t>(std::countr_zero(unsigned{pass}))].scripts;
  const std::size_t count = scripts.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) FetchSoon(scripts[i + kFetchAhead]);
    Script* s = scripts[i];
    if (s && s->activeAndEnabled_ && s->firstFrameDone_) Guarded(*s, hookName, [&] { hook(*s); });
  }
}

template <class Hook>
void Engine::SendToActiveScripts(SceneObject& object, Script::Hook written, const char* hookName, Hook hook) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Script* s = object.components_[i]->AsScript();
    if (s && s->activeAndEnabled_ && s->Writes(written)) Guarded(*s, hookName, [&] { hook(*s); });
  }
}

void Engine::SendTriggerEnter(SceneObject& object, Collider& other) {
  SendToActiveScripts(object, Script::kTriggerEnterHook, "trigger-enter hook", [&](Script& s) { s.OnTriggerVolumeEnter(other); });
}

void Engine::SendTriggerExit(SceneObject& object, Collider& other) {
  SendToActiveScripts(object, Script::kTriggerExitHook, "trigger-exit hook", [&](Script& s) { s.OnTriggerVolumeExit(other); });
}

void Engine::LogHookFailure(const Component& component, const char* hook, const char* what) {
  Log::Error("Exception in " + std::string(hook) + " of " + component.TypeName() + " on '" +
             component.Owner().Name() + "': " + what);
}

void Engine::AddSystem(SystemPlace place, std::unique_ptr<EngineSystem> system) {
  const auto at = std::upper_bound(systems_.begin(), systems_.end(), place,
                                   [](SystemPlace p, const PlacedSystem& s) { return p < s.place; });
  const auto index = static_cast<std::size_t>(at - systems_.begin());
  systems_.insert(at, PlacedSystem{place, std::move(system)});
  // A system made while a phase runs keeps the running one in its turn, so none runs twice.
  if (systemsRunning_ && index <= runningSystem_) ++runningSystem_;
}

void Engine::RunSystems(EnginePhase phase) {
  systemsRunning_ = true;
  for (runningSystem_ = 0; runningSystem_ < systems_.size(); ++runningSystem_) {
    systems_[runningSystem_].system->OnPhase(phase);
  }
  systemsRunning_ = false;
}

void Engine::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(postedMutex_);
  posted_.push_back(std::move(task));
}

void Engine::RunPostedTasks() {
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    if (posted_.empty()) return;
    runningPosted_.swap(posted_);
  }
  for (auto& task : runningPosted_) {
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a main-thread task: ") + e.what());
    }
  }
  runningPosted_.clear();
}

void Engine::CompactAfterFrame() {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    PassList& list = passes_[pass];
    if (!list.hasGaps) continue;
    list.scripts.erase(std::remove(list.scripts.begin(), list.scripts.end(), nullptr), list.scripts.end());
    for (std::size_t i = 0; i < list.scripts.size(); ++i) list.scripts[i]->passSlots_[pass] = static_cast<std::uint32_t>(i);
    list.hasGaps = false;
  }
  if (routinesHaveGaps_ && runningRoutines_ == 0) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
    routinesHaveGaps_ = false;
  }
}

// ------------------------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Script& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  if (owner.destroyed_ || !owner.Owner().activeInHierarchy_) {
    handle.destroy();
    return {};
  }
  const std::uint64_t serial = nextRoutineSerial_++;
  routines_.push_back(RoutineEntry{handle, &owner, serial, false, false});
  ++owner.routineCount_;
  Resume(routines_.size() - 1);
  return RoutineHandle{serial};
}

void Engine::Resume(std::size_t index) {
  Routine::Handle handle = routines_[index].handle;
  Script* owner = routines_[index].owner;
  routines_[index].running = true;
  ++runningRoutines_;
  handle.resume();  // failures are caught by the promise and reported below
  --runningRoutines_;
  RoutineEntry& entry = routines_[index];  // the table may have grown meanwhile
  entry.running = false;
  if (!handle.done() && !entry.stopRequested) return;
  if (handle.done() && handle.promise().failure) {
    try {
      std::rethrow_exception(handle.promise().failure);
    } catch (const std::exception& e) {
      LogHookFailure(*owner, "timed routine", e.what());
    } catch (...) {
      LogHookFailure(*owner, "timed routine", "unknown exception");
    }
  }
  handle.destroy();
  entry.handle = {};
  --owner->routineCount_;
  routinesHaveGaps_ = true;
}

bool Engine::ConditionHolds(RoutineEntry& entry) {
  auto& p = entry.handle.promise();
  if (!p.condition) return true;
  try {
    return p.condition();
  } catch (const std::exception& e) {
    LogHookFailure(*entry.owner, "routine condition", e.what());
  } catch (...) {
    LogHookFailure(*entry.owner, "routine condition", "unknown exception");
  }
  StopRoutines(*entry.owner, entry.serial);  // a broken condition would fail every frame
  return false;
}

void Engine::StopRoutines(Script& owner, std::uint64_t serial) {
  for (RoutineEntry& entry : routines_) {
    if (!entry.handle || entry.owner != &owner) continue;
    if (serial != 0 && entry.serial != serial) continue;
    if (entry.running) {
      entry.stopRequested = true;  // ended once it suspends or returns
    } else if (!entry.stopRequested) {
      entry.handle.destroy();
      entry.handle = {};
      --owner.routineCount_;
      routinesHaveGaps_ = true;
    }
  }
}

void Engine::EndRoutinesOf(SceneObject& object) {
  for (auto& c : object.components_) {
    if (Script* s = c->AsScript(); s && s->routineCount_ > 0) StopRoutines(*s, 0);
  }
}

void Engine::ResumeRoutines(WaitKind kind) {
  const bool timed = kind == WaitKind::ScaledSeconds;  // the seconds pass also serves real time and conditions
  const std::size_t count = routines_.size();
  const float scaled = FrameTime();
  const float real = realFrameTime_;
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle || e.running || e.stopRequested) continue;
    auto& p = e.handle.promise();
    bool due = false;
    if (timed) {
      if (p.waitFrame >= frameCount_) continue;  // never in the frame the wait began
      switch (p.wait) {
        case WaitKind::ScaledSeconds:
          p.elapsed += scaled;
          due = p.elapsed + Time::kTolerance >= p.seconds;
          break;
        case WaitKind::RealSeconds:
          p.elapsed += real;
          due = p.elapsed + Time::kTolerance >= p.seconds;
          break;
        case WaitKind::Until:
          due = ConditionHolds(e);
          break;
        default:
          break;
      }
    } else {
      due = p.wait == kind;
    }
    if (due) Resume(i);
  }
}

}  // namespace platform
