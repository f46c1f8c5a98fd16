/*
 * Builds the error lines behind HasReference and HasService, naming the step's type and its object
 * so that the scene entry can be found.
 */
#include "Actions/StepReferences.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ReportMissingReference(const platform::Component& step, const char* field) {
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " has no " + field + ".");
}

void ReportMissingService(const platform::Component& step, const char* service) {
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " finds no " + service + " in the level.");
}
