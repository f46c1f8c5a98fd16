#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "platform/core/HookGuard.h"
#include "platform/core/Object.h"
#include "platform/core/Script.h"

namespace platform {

class Collider;
class SceneObject;

// Owns the per-hook pass lists and the first-frame queue, and sends scripts the hooks their types
// write (trigger contacts too). Relies on the scene lifecycle to enrol and withdraw the scripts.
class HookPasses {
 public:
  // Joins the passes of the hooks its type writes and queues its first frame.
  void Enrol(Script& script);
  // Leaves every pass (its seats stay empty until Compact) and the first-frame queue.
  void Withdraw(Script& script);
  // Drops every queued first frame: the scene that queued them is gone.
  void ForgetFirstFrames();
  // Closes the seats that withdrawn scripts left; done once a frame's passes are over.
  void Compact();

  // First-frame hooks of the queued scripts that are active and enabled; the others stay queued,
  // and scripts queued by these hooks wait for the next frame.
  void RunFirstFrameHooks();
  // Each pass calls the active, enabled scripts that have had their first frame. Defined here, so
  // that the frame inlines them: a pass over thousands of scripts is memory-bound, and called
  // out of line it measured a sixth slower.
  void RunPhysicsStepHooks() {
    RunPass(Script::kPhysicsStepHook, "physics-step hook", [](Script& s) { s.OnPhysicsStep(); });
  }
  void RunFrameHooks() {
    RunPass(Script::kFrameHook, "per-frame hook", [](Script& s) { s.OnFrame(); });
  }
  void RunAfterFrameHooks() {
    RunPass(Script::kAfterFrameHook, "after-frame hook", [](Script& s) { s.OnAfterFrame(); });
  }
  void RunInterfaceDrawHooks() {
    RunPass(Script::kInterfaceDrawHook, "interface-draw hook", [](Script& s) { s.OnInterfaceDraw(); });
  }

  // Trigger contacts go to the active, enabled scripts of `object` that write the hook.
  static void SendTriggerEnter(SceneObject& object, Collider& other);
  static void SendTriggerExit(SceneObject& object, Collider& other);

 private:
  struct PassList {
    std::vector<Script*> scripts;  // entries of withdrawn scripts are null until Compact
    bool hasGaps = false;
  };
  struct QueuedScript {
    Script* script;
    ObjectId id;
  };

  template <class Hook>
  void RunPass(Script::Hook pass, const char* hookName, Hook hook);
  template <class Hook>
  static void SendToActiveScripts(SceneObject& object, Script::Hook written, const char* hookName, Hook hook);

  std::array<PassList, Script::kPassHookCount> passes_;
  std::vector<QueuedScript> firstFrameQueue_;
  std::vector<QueuedScript> stillQueued_;
};

// Scripts lie apart on the heap and a pass reads little of each: without asking for them early, a
// pass over thousands of them waits on memory at every step.
template <class Hook>
void HookPasses::RunPass(Script::Hook pass, const char* hookName, Hook hook) {
  constexpr std::size_t kFetchAhead = 32;
  // Read by index: a hook may create scripts, which join the list after this pass's end.
  const std::vector<Script*>& scripts = passes_[static_cast<std::size_t>(std::countr_zero(unsigned{pass}))].scripts;
  const std::size_t count = scripts.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) {
      if (const auto* ahead = reinterpret_cast<const char*>(scripts[i + kFetchAhead])) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);  // its flags and the first fields of the type's own
      }
    }
    Script* s = scripts[i];
    if (s && s->IsActiveAndEnabled() && s->firstFrameDone_) RunGuarded(*s, hookName, [&] { hook(*s); });
  }
}

}  // namespace platform
