/*
 * Narrows what enters the volume to objects tagged "Player" and sends one event without values for
 * each such entry.
 */
#include "Analytics/PlayerFallTriggerAnalytics.h"

#include "Analytics/AnalyticManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<PlayerFallTriggerAnalytics> registration("PlayerFallTriggerAnalytics");

void PlayerFallTriggerAnalytics::OnTriggerVolumeEnter(platform::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  // Without a live manager the fall simply goes unreported.
  if (AnalyticManager::Instance) AnalyticManager::Instance->ReportEvent("Player_fall_under_terrain");
}
