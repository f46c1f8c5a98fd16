#include "Actions/StepReferences.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

void ReportMissingReference(const platform::Component& step, const char* field) {
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " has no " + field + ".");
}
