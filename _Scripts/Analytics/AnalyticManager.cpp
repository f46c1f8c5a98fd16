#include "Analytics/AnalyticManager.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AnalyticManager> registration("AnalyticManager");

void AnalyticManager::OnCreate() { Instance = this; }

void AnalyticManager::ReportObjectPickup(const ObjectData&) {}

void AnalyticManager::ReportObjectUsed(const ObjectData&) {}

void AnalyticManager::ReportPlayerCaptured() {}
