#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Script.h"

// Where in the game an advert is asked for; the enumerator's name is the placement's text.
enum class AdPlacement : std::int32_t {
  Undefined = 0,
  AppStart = 1,
  GameSceneStart = 2,
  Timer = 3,
  ShowroomSceneStart = 4,
  ObjectPickUp = 5,
  ObjectUsed = 6,
  MonsterCapturePlayer = 7,
};

const char* AdPlacementName(AdPlacement placement);

// Told when the advert requested on its behalf is over.
class IShowAd {
 public:
  virtual ~IShowAd() = default;
  virtual void OnAdShown() = 0;
};

// The level's advert service. Placeholder: only the request gameplay makes, which does nothing yet.
class AdsManager : public platform::Script {
 public:
  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<AdsManager> Instance;

  // `requester` may be null.
  virtual void ShowInterstitial(AdPlacement adPlacement, IShowAd* requester);

 protected:
  void OnCreate() override;
};
