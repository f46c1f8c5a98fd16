/*
 * Raises StopEvent for each entering collider whose object is tagged "Player", so two such
 * colliders raise it twice.
 */
#include "Triggers/OnPlayerEnterTrigger.h"

#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

static const platform::RegisterComponent<OnPlayerEnterTrigger> registration("OnPlayerEnterTrigger");

void OnPlayerEnterTrigger::OnTriggerVolumeEnter(platform::Collider& other) {
  if (other.Owner().CompareTag("Player")) StopEvent.Raise();
}
