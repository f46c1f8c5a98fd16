/*
 * Gates advert requests behind a cooldown. Activate passes this object as the requester, OnAdShown
 * starts the timer when the manager calls back, and OnFrame counts it down. While it runs,
 * Activate returns without a request.
 */
#include "Ads/AdPlacementHandler.h"

#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AdPlacementHandler> registration("AdPlacementHandler");

void AdPlacementHandler::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_adPlacement", _adPlacement);
  f("_minDelaySec", _minDelaySec);
}

void AdPlacementHandler::Activate() {
  if (_isDelay) return;
  AdsManager::Instance->ShowInterstitial(_adPlacement, this);
}

void AdPlacementHandler::OnAdShown() {
  _isDelay = true;
  _delayTimer = _minDelaySec;
}

void AdPlacementHandler::OnFrame() {
  if (!_isDelay) return;
  _delayTimer -= platform::Time::FrameTime();
  if (_delayTimer <= 0.0f) _isDelay = false;
}
