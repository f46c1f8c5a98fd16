/*
 * Drives the game one frame at a time through Step and swaps scenes between frames. Step runs
 * hooks, systems and waiting routines in a fixed order, with requested destructions carried out at
 * several points among them. A LoadScene call made during a frame, a build or a teardown is only
 * noted in requestedScene_, and the end of a Step carries it out.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace platform {
namespace {

thread_local Engine* currentEngine = nullptr;

}  // namespace

namespace detail {
std::int64_t CurrentFrameForWaits() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FrameCount() : 0;
}
}  // namespace detail

// Engines on a thread nest like a stack: each remembers the one before it and puts it back on
// destruction, so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
  UnloadScene();
  systems_.Clear();
  currentEngine = previous_;
}

Engine& Engine::Current() {
  assert(currentEngine && "no engine exists");
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

bool Engine::IsInBuild(int index) const {
  if (builds_.Holds(index)) return true;
  Log::Error("Scene with build index " + std::to_string(index) + " is not in the build.");
  return false;
}

void Engine::LoadScene(int index) {
  if (!IsInBuild(index)) return;
  if (inFrame_ || building_ || TearingDown()) {
    // There is one slot only: a later request in the same frame replaces an earlier one.
    requestedScene_ = index;
  } else {
    LoadSceneNow(index);
  }
}

void Engine::LoadSceneNow(int index) {
  if (!IsInBuild(index)) return;
  if (building_ || TearingDown()) {
    requestedScene_ = index;  // never nested inside the running build or teardown
    return;
  }
  const SceneBuilder builder = builds_.BuilderOf(index);  // a copy: the build may add to the list
  BuildScene(builder);
  activeScene_ = index;
  if (Trace::Listening()) Trace::Post("scene loaded", nullptr, builds_.Path(index));
}

void Engine::BuildScene(const SceneBuilder& builder) {
  assert(!inFrame_ && !building_ && !TearingDown() && "a scene is built between frames; use LoadScene inside one");
  UnloadScene();
  activeScene_ = -1;
  building_ = true;
  // Every field is in place before the first creation hook: build inert, then activate.
  builder(*this);
  scene_.Start();
  building_ = false;
}

void Engine::UnloadScene() {
  scene_.TearDown();
  passes_.ForgetFirstFrames();
  CompactAfterFrame();
  systems_.Run(EnginePhase::SceneUnload);
}

void Engine::FlushDestructions() {
  assert(!inFrame_ && "inside a frame destructions take effect after the current pass");
  scene_.DestroyPending();
}

void Engine::Step(float realFrameTime) {
  assert(!inFrame_ && "frames do not nest");
  inFrame_ = true;
  ++frameCount_;
  measuredFrameTime_ = std::max(realFrameTime, 0.0f);
  realFrameTime_ = std::min(measuredFrameTime_, kMaxFrameTime);
  realTime_ += realFrameTime_;
  scene_.DestroyPending();  // asked for between frames

  passes_.RunFirstFrameHooks();
  RunPhysicsSteps();

  systems_.Run(EnginePhase::Input);
  posted_.RunPosted();

  passes_.RunFrameHooks();
  systems_.Run(EnginePhase::PerFrame);
  scene_.DestroyPending();

  scene_.CountDownDelayedDestructions(FrameTime(), frameCount_);
  routines_.ResumeDue(frameCount_, FrameTime(), realFrameTime_);

  systems_.Run(EnginePhase::Tweens);
  passes_.RunAfterFrameHooks();
  systems_.Run(EnginePhase::Render);
  passes_.RunInterfaceDrawHooks();
  systems_.Run(EnginePhase::Present);
  routines_.ResumeWaitingFor(WaitKind::EndOfFrame);

  // Scaled time moves on only after the frame's hooks have run, whereas realTime_ already moved at
  // the start.
  scaledTime_ += FrameTime();
  scene_.DestroyPending();
  CompactAfterFrame();
  inFrame_ = false;

  if (requestedScene_ >= 0) {
    // Emptied before the load, so a scene requested while this one builds is kept for the end of
    // the next Step.
    const int index = std::exchange(requestedScene_, -1);
    LoadSceneNow(index);
  }
}

void Engine::RunPhysicsSteps() {
  if (timeScale_ <= 0.0f || fixedStepTime_ <= 0.0f) return;
  physicsAccumulator_ += realFrameTime_ * timeScale_;
  // With a step of 0.02 and a scaled frame of 0.05, two steps run and about 0.01 carries over. The
  // tolerance lets a step run on a sum just short of it, which can leave a slightly negative
  // remainder, zeroed after the loop.
  while (physicsAccumulator_ + Time::kTolerance >= fixedStepTime_) {
    physicsAccumulator_ -= fixedStepTime_;
    inPhysicsStep_ = true;
    passes_.RunPhysicsStepHooks();
    systems_.Run(EnginePhase::PhysicsSimulate);
    systems_.Run(EnginePhase::PhysicsContacts);
    routines_.ResumeWaitingFor(WaitKind::PhysicsStep);
    inPhysicsStep_ = false;
    if (timeScale_ <= 0.0f) break;
  }
  if (physicsAccumulator_ < 0.0f) physicsAccumulator_ = 0.0f;
}

float Engine::PhysicsStepFraction() const {
  if (fixedStepTime_ <= 0.0f) return 0.0f;
  return std::clamp(physicsAccumulator_ / fixedStepTime_, 0.0f, 1.0f);
}

void Engine::CompactAfterFrame() {
  passes_.Compact();
  routines_.Compact();
}

}  // namespace platform
