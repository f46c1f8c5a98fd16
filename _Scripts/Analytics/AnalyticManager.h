#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class ObjectData;

// The level's analytics service. Placeholder: only the reports gameplay makes, which do nothing yet.
class AnalyticManager : public platform::Script {
 public:
  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<AnalyticManager> Instance;

  // "ObjectPickUp" with "objectName" = the kind's Id.
  virtual void ReportObjectPickup(const ObjectData& data);
  // "ObjectUsed" with "objectName" = the kind's Id.
  virtual void ReportObjectUsed(const ObjectData& data);
  // "PlayerCaptured", without parameters.
  virtual void ReportPlayerCaptured();

 protected:
  void OnCreate() override;
};
