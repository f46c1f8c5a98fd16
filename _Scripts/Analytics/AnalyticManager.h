#pragma once

#include <string>

#include "Ads/AdsManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/services/AdType.h"
#include "platform/services/AnalyticsEvent.h"

class ObjectData;

// The level's analytics service. Every report is a protected call: a failing analytics service
// costs that report and one error line, never the caller.
class AnalyticManager : public platform::Script {
 public:
  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<AnalyticManager> Instance;

  // The three reports gameplay makes are virtual so that a test can stand in for the service.
  // "ObjectPickUp" with "objectName" = the kind's Id.
  virtual void ReportObjectPickup(const ObjectData& data);
  // "ObjectUsed" with "objectName" = the kind's Id.
  virtual void ReportObjectUsed(const ObjectData& data);
  // "PlayerCaptured", without values.
  virtual void ReportPlayerCaptured();
  // "AdEvent" with "AdType", then "Placement".
  void ReportMyCustomAdEvent(platform::AdType adType, AdPlacement placement);

  void ReportEvent(const std::string& eventName);
  void ReportEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);

 protected:
  void OnCreate() override;

 private:
  void ReportEvent(const std::string& eventName, const platform::AnalyticsEvent::Values& parameters);
  template <class Send>
  static void Protected(Send send);
};
