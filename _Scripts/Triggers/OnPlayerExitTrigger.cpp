#include "Triggers/OnPlayerExitTrigger.h"

#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

static const platform::RegisterComponent<OnPlayerExitTrigger> registration("OnPlayerExitTrigger");

void OnPlayerExitTrigger::OnTriggerVolumeExit(platform::Collider& other) {
  if (other.Owner().CompareTag("Player")) StopEvent.Raise();
}
