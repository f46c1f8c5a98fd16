#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Script;

// Owns the scripts' timed routines, each frame destroyed only while it is suspended, and keeps
// their running counts. Relies on the frame for its count and times.
class RoutineScheduler {
 public:
  // Runs the first step at once, up to its first wait; on a script that is not live on an active
  // object nothing runs and an empty handle comes back.
  RoutineHandle Start(Script& owner, Routine routine);
  // Ends the owner's routine with this serial, or all of them for serial 0, without running the
  // rest; a routine that is running is ended once it suspends or returns.
  void Stop(Script& owner, std::uint64_t serial);

  // Resumes the routines waiting for the end of the frame or for a physics step.
  void ResumeWaitingFor(WaitKind kind);
  // Resumes the routines whose seconds are up or whose condition holds, counting this frame's
  // times in; none whose wait began in this frame.
  void ResumeDue(std::int64_t frame, float scaledFrameTime, float realFrameTime);

  // Drops the entries of ended routines; done between frames' work, never while one runs.
  void Compact();

 private:
  struct Entry {
    Routine::Handle handle;
    Script* owner = nullptr;
    ObjectId ownerId;  // a step may carry out its owner's destruction, which frees it
    std::uint64_t serial = 0;
    bool running = false;
    bool stopRequested = false;
  };

  template <class IsDue>
  void ResumeWhere(IsDue isDue);
  void Resume(std::size_t index);
  void ReportFailure(const Entry& entry) const;
  bool ConditionHolds(std::size_t index);
  void End(Entry& entry);

  std::vector<Entry> entries_;
  std::uint64_t nextSerial_ = 1;
  int running_ = 0;
  bool hasGaps_ = false;
};

}  // namespace platform
