#pragma once

#include "Ads/AdsManager.h"
#include "platform/core/Script.h"

// Requests adverts for one placement, with a cooldown of scaled time that starts when its advert
// is over.
class AdPlacementHandler : public platform::Script, public IShowAd {
 public:
  AdPlacement Placement() const { return _adPlacement; }
  // Requests through the level's ads manager unless cooling down.
  void Activate();
  void OnAdShown() override;

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFrame() override;

 private:
  AdPlacement _adPlacement = AdPlacement::Undefined;
  float _minDelaySec = 0.0f;
  bool _isDelay = false;
  float _delayTimer = 0.0f;
};
