#include "platform/core/HookPasses.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/HookGuard.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// Scripts lie apart on the heap and a pass reads little of each: without asking for them
// early, a pass over thousands of them waits on memory at every step.
constexpr std::size_t kFetchAhead = 32;

void FetchSoon(const Script* script) {
  if (!script) return;
  const auto* bytes = reinterpret_cast<const char*>(script);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + 64);  // its flags and the first fields of the type's own
}

constexpr std::size_t PassIndex(Script::Hook pass) { return static_cast<std::size_t>(std::countr_zero(unsigned{pass})); }

}  // namespace

void HookPasses::Enrol(Script& script) {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    if ((script.writtenHooks_ & (1u << pass)) == 0) continue;
    script.passSlots_[pass] = static_cast<std::uint32_t>(passes_[pass].scripts.size());
    passes_[pass].scripts.push_back(&script);
  }
  script.firstFramePending_ = true;
  firstFrameQueue_.push_back(QueuedScript{&script, script.Id()});
}

void HookPasses::Withdraw(Script& script) {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    if ((script.writtenHooks_ & (1u << pass)) == 0) continue;
    passes_[pass].scripts[script.passSlots_[pass]] = nullptr;
    passes_[pass].hasGaps = true;
  }
  script.firstFramePending_ = false;
}

void HookPasses::ForgetFirstFrames() { firstFrameQueue_.clear(); }

void HookPasses::Compact() {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    PassList& list = passes_[pass];
    if (!list.hasGaps) continue;
    list.scripts.erase(std::remove(list.scripts.begin(), list.scripts.end(), nullptr), list.scripts.end());
    for (std::size_t i = 0; i < list.scripts.size(); ++i) list.scripts[i]->passSlots_[pass] = static_cast<std::uint32_t>(i);
    list.hasGaps = false;
  }
}

void HookPasses::RunFirstFrameHooks() {
  const std::size_t count = firstFrameQueue_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const QueuedScript queued = firstFrameQueue_[i];
    if (!Object::IsLive(queued.id)) continue;
    Script* s = queued.script;
    if (!s->firstFramePending_) continue;
    if (!s->IsActiveAndEnabled()) {
      stillQueued_.push_back(queued);
      continue;
    }
    s->firstFramePending_ = false;
    s->firstFrameDone_ = true;
    if (s->Writes(Script::kFirstFrameHook)) RunGuarded(*s, "first-frame hook", [s] { s->OnFirstFrame(); });
  }
  for (std::size_t i = count; i < firstFrameQueue_.size(); ++i) stillQueued_.push_back(firstFrameQueue_[i]);
  firstFrameQueue_.swap(stillQueued_);
  stillQueued_.clear();
}

template <class Hook>
void HookPasses::RunPass(Script::Hook pass, const char* hookName, Hook hook) {
  // Read by index: a hook may create scripts, which join the list after this pass's end.
  const std::vector<Script*>& scripts = passes_[PassIndex(pass)].scripts;
  const std::size_t count = scripts.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) FetchSoon(scripts[i + kFetchAhead]);
    Script* s = scripts[i];
    if (s && s->IsActiveAndEnabled() && s->firstFrameDone_) RunGuarded(*s, hookName, [&] { hook(*s); });
  }
}

void HookPasses::RunPhysicsStepHooks() {
  RunPass(Script::kPhysicsStepHook, "physics-step hook", [](Script& s) { s.OnPhysicsStep(); });
}

void HookPasses::RunFrameHooks() {
  RunPass(Script::kFrameHook, "per-frame hook", [](Script& s) { s.OnFrame(); });
}

void HookPasses::RunAfterFrameHooks() {
  RunPass(Script::kAfterFrameHook, "after-frame hook", [](Script& s) { s.OnAfterFrame(); });
}

void HookPasses::RunInterfaceDrawHooks() {
  RunPass(Script::kInterfaceDrawHook, "interface-draw hook", [](Script& s) { s.OnInterfaceDraw(); });
}

template <class Hook>
void HookPasses::SendToActiveScripts(SceneObject& object, Script::Hook written, const char* hookName, Hook hook) {
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Script* s = components[i]->AsScript();
    if (s && s->IsActiveAndEnabled() && s->Writes(written)) RunGuarded(*s, hookName, [&] { hook(*s); });
  }
}

void HookPasses::SendTriggerEnter(SceneObject& object, Collider& other) {
  SendToActiveScripts(object, Script::kTriggerEnterHook, "trigger-enter hook",
                      [&](Script& s) { s.OnTriggerVolumeEnter(other); });
}

void HookPasses::SendTriggerExit(SceneObject& object, Collider& other) {
  SendToActiveScripts(object, Script::kTriggerExitHook, "trigger-exit hook",
                      [&](Script& s) { s.OnTriggerVolumeExit(other); });
}

}  // namespace platform
