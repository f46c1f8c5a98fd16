/*
 * Raises StopEvent each time a collider whose object is tagged "Player" leaves the trigger volume.
 */
#include "Triggers/OnPlayerExitTrigger.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/core/Trace.h"

static const platform::RegisterComponent<OnPlayerExitTrigger> registration("OnPlayerExitTrigger");

void OnPlayerExitTrigger::OnTriggerVolumeExit(platform::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  // Posted first, so the trace shows the firing ahead of what subscribers post.
  platform::Trace::Post("trigger fired", this);
  StopEvent.Raise();
}
