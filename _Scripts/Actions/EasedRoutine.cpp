#include "Actions/EasedRoutine.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

void ReportMissingCurve(const platform::Component& step) {
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " has no easing curve in _ease.");
}
