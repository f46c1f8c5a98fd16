/*
 * Start stores a routine in entries_ and runs its first step through Resume; later passes pick
 * suspended routines by the wait recorded in their promise and resume them the same way. A routine
 * that has returned, failed or been stopped goes through End, which destroys the coroutine frame
 * but leaves its entry as a gap. Compact closes the gaps once no step is running, so indexes stay
 * valid during a pass.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/HookGuard.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"

namespace platform {

RoutineHandle RoutineScheduler::Start(Script& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  if (!owner.IsLive() || !owner.Owner().ActiveInHierarchy()) {
    handle.destroy();
    return {};
  }
  const std::uint64_t serial = nextSerial_++;
  entries_.push_back(Entry{handle, &owner, owner.Id(), serial, false, false});
  // Counted before the first step, because a routine that finishes in that step is already counted
  // down by End.
  ++owner.routineCount_;
  Resume(entries_.size() - 1);
  return RoutineHandle{serial};
}

void RoutineScheduler::Stop(Script& owner, std::uint64_t serial) {
  for (Entry& entry : entries_) {
    if (!entry.handle || entry.owner != &owner) continue;
    if (serial != 0 && entry.serial != serial) continue;
    if (entry.running) {
      entry.stopRequested = true;  // ended once it suspends or returns
    } else if (!entry.stopRequested) {
      End(entry);
    }
  }
}

void RoutineScheduler::End(Entry& entry) {
  entry.handle.destroy();
  entry.handle = {};
  if (Object::IsLive(entry.ownerId)) --entry.owner->routineCount_;
  hasGaps_ = true;
}

void RoutineScheduler::Resume(std::size_t index) {
  const Routine::Handle handle = entries_[index].handle;
  entries_[index].running = true;
  ++running_;
  handle.resume();  // failures are caught by the promise and reported below
  --running_;
  Entry& entry = entries_[index];  // the table may have grown meanwhile
  entry.running = false;
  if (!handle.done() && !entry.stopRequested) return;
  if (handle.done() && handle.promise().failure) ReportFailure(entry);
  End(entry);
}

void RoutineScheduler::ReportFailure(const Entry& entry) const {
  RunGuarded(*entry.owner, "timed routine", [&] { std::rethrow_exception(entry.handle.promise().failure); });
}

bool RoutineScheduler::ConditionHolds(std::size_t index) {
  const Entry& entry = entries_[index];
  const auto& condition = entry.handle.promise().condition;
  // An empty condition counts as met rather than being called, which would throw.
  if (!condition) return true;
  bool holds = false;
  bool answered = false;
  RunGuarded(*entry.owner, "routine condition", [&] {
    holds = condition();
    answered = true;
  });
  // Still false only if the condition threw, which tells a failure from a plain false.
  if (answered) return holds;
  // The condition may have started routines; the entry is read again.
  Stop(*entries_[index].owner, entries_[index].serial);  // a broken condition would fail every frame
  return false;
}

template <class IsDue>
void RoutineScheduler::ResumeWhere(IsDue isDue) {
  // Routines started meanwhile wait for the next pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& e = entries_[i];
    // Resuming a coroutine that is not suspended is undefined, so a pass reached from inside a
    // step skips that step's routine.
    if (!e.handle || e.running || e.stopRequested) continue;
    if (isDue(i, e.handle.promise())) Resume(i);
  }
}

void RoutineScheduler::ResumeWaitingFor(WaitKind kind) {
  // No frame check here: a routine that waits for the same kind again during this pass has had its
  // turn and stays for the next.
  ResumeWhere([kind](std::size_t, const Routine::promise_type& p) { return p.wait == kind; });
}

void RoutineScheduler::ResumeDue(std::int64_t frame, float scaledFrameTime, float realFrameTime) {
  ResumeWhere([&](std::size_t index, Routine::promise_type& p) {
    if (p.waitFrame >= frame) return false;  // never in the frame the wait began
    switch (p.wait) {
      case WaitKind::ScaledSeconds:
        // A 0.5 second wait begun in frame 10, at 0.25 per frame, gains nothing in frame 10,
        // stands at 0.25 in frame 11 and reaches 0.5 in frame 12.
        p.elapsed += scaledFrameTime;
        return p.elapsed + Time::kTolerance >= p.seconds;
      case WaitKind::RealSeconds:
        p.elapsed += realFrameTime;
        return p.elapsed + Time::kTolerance >= p.seconds;
      case WaitKind::Until:
        return ConditionHolds(index);
      default:
        return false;
    }
  });
}

void RoutineScheduler::Compact() {
  // Erasing shifts later entries, and a Resume still on the stack finds its entry again by index.
  if (!hasGaps_ || running_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
  hasGaps_ = false;
}

}  // namespace platform
