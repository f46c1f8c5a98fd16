#pragma once

namespace platform {

// Points of the frame at which engine systems (physics, input, tweens, rendering) do their work.
enum class EnginePhase {
  PhysicsSimulate,  // inside each physics step, after the physics-step hooks
  PhysicsContacts,  // inside each physics step, after the simulation
  Input,            // once per frame, before the per-frame hooks
  Tweens,           // once per frame, after the routine pass
  Render,           // once per frame, after the after-frame hooks
  SceneUnload,      // the loaded scene was torn down
};

// A part of the engine that a frame phase drives. The engine owns its systems; each is made on
// first use through Engine::System<T>() and lives until the engine ends.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(EnginePhase phase) = 0;
};

}  // namespace platform
