#include "Ads/AdsManager.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AdsManager> registration("AdsManager");

const char* AdPlacementName(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Undefined: return "Undefined";
    case AdPlacement::AppStart: return "AppStart";
    case AdPlacement::GameSceneStart: return "GameSceneStart";
    case AdPlacement::Timer: return "Timer";
    case AdPlacement::ShowroomSceneStart: return "ShowroomSceneStart";
    case AdPlacement::ObjectPickUp: return "ObjectPickUp";
    case AdPlacement::ObjectUsed: return "ObjectUsed";
    case AdPlacement::MonsterCapturePlayer: return "MonsterCapturePlayer";
  }
  return "Undefined";
}

void AdsManager::OnCreate() { Instance = this; }

void AdsManager::ShowInterstitial(AdPlacement, IShowAd*) {}
