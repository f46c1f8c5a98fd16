/*
 * Raises StopEvent from the first after-frame call; a flag silences the later ones.
 */
#include "Triggers/OnEnableTrigger.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<OnEnableTrigger> registration("OnEnableTrigger");

void OnEnableTrigger::OnAfterFrame() {
  if (_isActivated) return;
  _isActivated = true;
  StopEvent.Raise();
}
