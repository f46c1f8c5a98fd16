/*
 * Raises StopEvent on its first after-frame call and does nothing on later ones.
 */
#include "Triggers/OnEnableTrigger.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/core/Trace.h"

static const platform::RegisterComponent<OnEnableTrigger> registration("OnEnableTrigger");

void OnEnableTrigger::OnAfterFrame() {
  if (_isActivated) return;
  // Set before the raise, so the trigger already counts as fired while its subscribers run.
  _isActivated = true;
  platform::Trace::Post("trigger fired", this);
  StopEvent.Raise();
}
