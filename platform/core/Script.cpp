/*
 * Passes activity changes on to the script's hooks, and routine requests to the engine through the
 * owner.
 */
#include "platform/core/Script.h"

#include "platform/core/Engine.h"

namespace platform {

Script::~Script() = default;

void Script::ActivityChanged(bool active) {
  if (active) {
    OnEnabled();
  } else {
    OnDisabled();
  }
}

RoutineHandle Script::StartRoutine(Routine routine) {
  return Owner().EngineRef().StartRoutine(*this, std::move(routine));
}

void Script::StopAllRoutines() {
  if (routineCount_ > 0) Owner().EngineRef().StopRoutines(*this, 0);
}

void Script::StopRoutine(RoutineHandle handle) {
  // An empty handle is stopped here: its serial 0 is the value StopAllRoutines passes to end every
  // routine.
  if (handle && routineCount_ > 0) Owner().EngineRef().StopRoutines(*this, handle.serial);
}

}  // namespace platform
