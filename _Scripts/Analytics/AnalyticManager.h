#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/Script.h"

class ObjectData;

// The level's analytics service. Placeholder until the analytics SDK stands behind it: each
// report is written to the engine log as an information line.
class AnalyticManager : public platform::Script {
 public:
  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<AnalyticManager> Instance;

  // "ObjectPickUp" with "objectName" = the kind's Id.
  void ReportObjectPickup(const ObjectData& data);
  // "ObjectUsed" with "objectName" = the kind's Id.
  void ReportObjectUsed(const ObjectData& data);

 protected:
  void OnCreate() override;

 private:
  void ReportEvent(const char* eventName, const char* paramName, const std::string& paramValue);
};
