#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Writes the error line for a step whose scene left a reference field unset.
void ReportMissingReference(const platform::Component& step, const char* field);

// Whether `ref` is live; when it is not, writes an error line naming the step and the field.
template <class T>
bool HasReference(const platform::Component& step, const platform::Ref<T>& ref) {
  if (ref) return true;
  ReportMissingReference(step, ref.FieldName() ? ref.FieldName() : "a reference");
  return false;
}

// Writes the error line for a step whose level holds no live `service`.
void ReportMissingService(const platform::Component& step, const char* service);

// Whether the scene service `instance` is live; when it is not, writes an error line naming the
// step and the service.
template <class T>
bool HasService(const platform::Component& step, const platform::Ref<T>& instance, const char* service) {
  if (instance) return true;
  ReportMissingService(step, service);
  return false;
}
