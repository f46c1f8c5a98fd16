/*
 * Turns an exception caught around a hook or event handler into a single error log line, naming
 * the component and its object where there is one.
 */
#include "platform/core/HookGuard.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

void LogHookFailure(const Component& component, const char* hook, const char* what) {
  Log::Error("Exception in " + std::string(hook) + " of " + component.TypeName() + " on '" +
             component.Owner().Name() + "': " + what);
}

namespace detail {
void ReportHandlerFailure(const Object* owner, const char* what) {
  // A null owner also fails this cast and gets the plain line.
  if (const auto* component = dynamic_cast<const Component*>(owner)) {
    LogHookFailure(*component, "event handler", what);
  } else {
    Log::Error(std::string("Exception in event handler: ") + what);
  }
}
}  // namespace detail

}  // namespace platform
