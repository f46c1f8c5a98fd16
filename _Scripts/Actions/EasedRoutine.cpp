#include "Actions/EasedRoutine.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

bool HasReference(const platform::Component& step, const platform::Ref<platform::Transform>& ref) {
  if (ref) return true;
  const char* field = ref.FieldName() ? ref.FieldName() : "a transform";
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " has no " + field + ".");
  return false;
}

void ReportMissingCurve(const platform::Component& step) {
  platform::Log::Error(step.TypeName() + " on " + step.Owner().Name() + " has no easing curve in _ease.");
}
