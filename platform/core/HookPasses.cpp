/*
 * Keeps one script list per pass hook, so a pass visits only scripts whose type writes it. Bit n
 * of writtenHooks_ selects list n, and passSlots_[n] holds the script's seat there, so Withdraw
 * needs no search. Seats stay put until Compact, which renumbers them.
 */
#include "platform/core/HookPasses.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/HookGuard.h"
#include "platform/core/SceneObject.h"

namespace platform {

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
    // Erasing here would shift seats under a running pass: with A, B, C enrolled, withdrawing B
    // leaves A, null, C.
    passes_[pass].scripts[script.passSlots_[pass]] = nullptr;
    passes_[pass].hasGaps = true;
  }
  // The queue entry itself remains; RunFirstFrameHooks drops it on seeing this flag cleared.
  script.firstFramePending_ = false;
}

void HookPasses::ForgetFirstFrames() { firstFrameQueue_.clear(); }

void HookPasses::Compact() {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    PassList& list = passes_[pass];
    if (!list.hasGaps) continue;
    list.scripts.erase(std::remove(list.scripts.begin(), list.scripts.end(), nullptr), list.scripts.end());
    // In A, null, C, C moves from seat 2 to 1; with a stale slot, its Withdraw would clear the
    // wrong seat.
    for (std::size_t i = 0; i < list.scripts.size(); ++i) list.scripts[i]->passSlots_[pass] = static_cast<std::uint32_t>(i);
    list.hasGaps = false;
  }
}

void HookPasses::RunFirstFrameHooks() {
  const std::size_t count = firstFrameQueue_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const QueuedScript queued = firstFrameQueue_[i];
    // The id is checked before the pointer is used, since an entry can outlive its script.
    if (!Object::IsLive(queued.id)) continue;
    Script* s = queued.script;
    if (!s->firstFramePending_) continue;
    if (!s->IsActiveAndEnabled()) {
      stillQueued_.push_back(queued);
      continue;
    }
    // Set before the hook runs, so a hook that throws is not repeated and the script still joins
    // later passes.
    s->firstFramePending_ = false;
    s->firstFrameDone_ = true;
    if (s->Writes(Script::kFirstFrameHook)) RunGuarded(*s, "first-frame hook", [s] { s->OnFirstFrame(); });
  }
  // Entries from count on were added by the hooks just run.
  for (std::size_t i = count; i < firstFrameQueue_.size(); ++i) stillQueued_.push_back(firstFrameQueue_[i]);
  firstFrameQueue_.swap(stillQueued_);
  stillQueued_.clear();
}

template <class Hook>
void HookPasses::SendToActiveScripts(SceneObject& object, Script::Hook written, const char* hookName, Hook hook) {
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Script* s = components[i]->AsScript();
    // Checked per script, so one disabled by an earlier hook is skipped.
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
