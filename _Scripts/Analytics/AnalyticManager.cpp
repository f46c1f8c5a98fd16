/*
 * Turns gameplay moments into named events with text values and hands them to the shared analytics
 * service. The typed reports only choose the name and values; they all go through the ReportEvent
 * overloads, which reach the service inside Protected. Nothing is kept here between reports.
 */
#include "Analytics/AnalyticManager.h"

#include <exception>

#include "Data/ObjectData.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/AnalyticsService.h"

static const platform::RegisterComponent<AnalyticManager> registration("AnalyticManager");

// The service starts with the level, so events an earlier run could not deliver go out now.
void AnalyticManager::OnCreate() {
  Instance = this;
  Protected([] { platform::AnalyticsService::Shared(); });
}

void AnalyticManager::ReportObjectPickup(const ObjectData& data) { ReportEvent("ObjectPickUp", "objectName", data.Id()); }

void AnalyticManager::ReportObjectUsed(const ObjectData& data) { ReportEvent("ObjectUsed", "objectName", data.Id()); }

void AnalyticManager::ReportPlayerCaptured() { ReportEvent("PlayerCaptured"); }

void AnalyticManager::ReportMyCustomAdEvent(platform::AdType adType, AdPlacement placement) {
  platform::AnalyticsEvent::Values parameters;
  parameters.emplace_back("AdType", platform::AdTypeName(adType));
  parameters.emplace_back("Placement", AdPlacementName(placement));
  ReportEvent("AdEvent", parameters);
}

void AnalyticManager::ReportEvent(const std::string& eventName) {
  Protected([&] { platform::AnalyticsService::Shared().ReportEvent(eventName); });
}

void AnalyticManager::ReportEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue) {
  // The inner braces are one name and value pair, the outer ones a list holding it; naming the
  // type selects the overload that takes a list.
  ReportEvent(eventName, platform::AnalyticsEvent::Values{{paramName, paramValue}});
}

void AnalyticManager::ReportEvent(const std::string& eventName, const platform::AnalyticsEvent::Values& parameters) {
  Protected([&] { platform::AnalyticsService::Shared().ReportEvent(eventName, parameters); });
}

// Runs `send` before returning, which is why the callers' lambdas may capture their arguments by
// reference.
template <class Send>
void AnalyticManager::Protected(Send send) {
  try {
    send();
  } catch (const std::exception& e) {
    platform::Log::Error(e.what());
  } catch (...) {
    // Reached by a thrown value not derived from std::exception, which has no what() to log.
    platform::Log::Error("unknown exception");
  }
}
