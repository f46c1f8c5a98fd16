#pragma once

namespace platform {

// The points of a frame at which engine systems do their work, in the order a frame reaches them
// (the README's "The frame" gives the whole frame with the hooks between them).
enum class EnginePhase {
  PhysicsSimulate,  // inside each physics step, after the physics-step hooks
  PhysicsContacts,  // inside each physics step, after the simulation
  Input,            // once per frame, before the per-frame hooks
  PerFrame,         // once per frame, after the per-frame hooks, before their destructions
  Tweens,           // once per frame, after the routine pass
  Render,           // once per frame, after the after-frame hooks
  Present,          // once per frame, after the interface-draw hooks: the frame's picture is whole
  SceneUnload,      // the loaded scene was torn down
};

// Every engine system's one place in the frame. Within a phase, systems run in the order of this
// list, whichever of them was made first. A new system adds one line here and names its place as
// `static constexpr SystemPlace kPlace`; the README's frame order lists each place with its phase.
enum class SystemPlace {
  Assets,            // no frame work: loaded assets outlive scenes
  Physics,           // physics phases: simulation, then trigger contacts; render: where moved bodies are drawn
  Input,             // input: keys, axes, the input timeline
  MainThreadTasks,   // input, after the keys: answers from other threads, delivered here
  Http,              // no frame work: requests run on its worker, answers come as main-thread tasks
  Sound,             // input: playing sources move on by the real frame time; render: the output
  Analytics,         // input: a batch of events falls due and goes to the collector
  RemoteConfig,      // no frame work: its steps go on in main-thread tasks
  Adverts,           // input: failed loads are tried again, a shown advert closes after its duration
  BehaviourTrees,    // per-frame: tree ticks
  NavigationAgents,  // per-frame, after the trees: agents head for the goals just chosen
  Tweens,            // tweens
  Cameras,           // no frame work: the main-camera lookup
  Renderers,         // no frame work: the renderers, lights and scene lighting the renderer draws
  RenderPipeline,    // no frame work: the cameras' queued passes, prepared by the render system
  Canvas,            // no frame work: the scene's canvas, gathered into each frame by the render system
  Interface,         // render: the immediate-mode interface starts a new draw list
  Window,            // present: the scene's frame gathered and handed to the backend (the window's, or the null one)
  FrontEnd,          // every phase, last: the executable's own watchers
};

// A part of the engine that the frame's phases drive. The engine owns its systems; each is made on
// first use through Engine::System<T>() and lives until the engine ends.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(EnginePhase phase) = 0;
};

}  // namespace platform
