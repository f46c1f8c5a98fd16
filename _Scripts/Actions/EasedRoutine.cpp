/*
 * Logs an error naming the step's type and object; it stops nothing.
 */
#include "Actions/EasedRoutine.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ReportMissingCurve(const platform::Component& step) {
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " has no easing curve in _ease.");
}
