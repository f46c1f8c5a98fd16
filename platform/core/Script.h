#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;

// Base of every game component: the lifecycle hooks and the timed routines.
// Hooks run inside the engine's guard: an exception from one becomes an error line.
class Script : public Behaviour {
 public:
  ~Script() override;

  // Runs the routine's first step at once, up to its first wait. On an inactive scene object
  // nothing runs and an empty handle comes back.
  RoutineHandle StartRoutine(Routine routine);
  // Ends every routine of this component without running the rest of them. Safe from inside one
  // of them: a running routine is ended once it suspends or returns.
  void StopAllRoutines();
  void StopRoutine(RoutineHandle handle);
  int RunningRoutineCount() const { return routineCount_; }

 protected:
  // Creation hook (once, when the object is first active; fields are set).
  void Created() override { OnCreate(); }
  void ActivityChanged(bool active) override;
  void Destroyed() override { OnDestroyed(); }

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  // Once, just before the first per-frame hook.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  // After all per-frame work of the frame.
  virtual void OnAfterFrame() {}
  // Each time the immediate-mode interface is drawn.
  virtual void OnInterfaceDraw() {}
  virtual void OnTriggerVolumeEnter(Collider& /*other*/) {}
  virtual void OnTriggerVolumeExit(Collider& /*other*/) {}
  virtual void OnDestroyed() {}

 private:
  friend class Engine;
  bool firstFrameDone_ = false;
  bool firstFramePending_ = false;
  int routineCount_ = 0;
  std::size_t scriptIndex_ = 0;
};

}  // namespace platform
