/*
 * Replaces service calls with appends to a list the test supplies. When both doubles share one
 * list, its order is the order of calls across the services. Set `calls` before gameplay makes a
 * request.
 */
#pragma once

#include <string>
#include <vector>

#include "Ads/AdsManager.h"
#include "Analytics/AnalyticManager.h"
#include "Data/ObjectData.h"

// Stand in for the advert and analytics services and write down what gameplay asks of them.
class RecordingAds : public AdsManager {
 public:
  std::vector<std::string>* calls = nullptr;
  void ShowInterstitial(AdPlacement placement, IShowAd*) override {
    calls->push_back(std::string("interstitial ") + AdPlacementName(placement));
  }
};

class RecordingAnalytics : public AnalyticManager {
 public:
  std::vector<std::string>* calls = nullptr;
  // An object whose id is "key" gives "ObjectPickUp objectName=key".
  void ReportObjectPickup(const ObjectData& data) override { calls->push_back("ObjectPickUp objectName=" + data.Id()); }
  void ReportObjectUsed(const ObjectData& data) override { calls->push_back("ObjectUsed objectName=" + data.Id()); }
  void ReportPlayerCaptured() override { calls->push_back("PlayerCaptured"); }
};
