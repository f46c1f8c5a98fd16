#include "Analytics/AnalyticManager.h"

#include <string>

#include "Data/ObjectData.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

static const platform::RegisterComponent<AnalyticManager> registration("AnalyticManager");

void AnalyticManager::OnCreate() { Instance = this; }

void AnalyticManager::ReportObjectPickup(const ObjectData& data) { ReportEvent("ObjectPickUp", "objectName", data.Id()); }

void AnalyticManager::ReportObjectUsed(const ObjectData& data) { ReportEvent("ObjectUsed", "objectName", data.Id()); }

void AnalyticManager::ReportEvent(const char* eventName, const char* paramName, const std::string& paramValue) {
  platform::Log::Info(std::string("Analytics event ") + eventName + " " + paramName + "=" + paramValue);
}
