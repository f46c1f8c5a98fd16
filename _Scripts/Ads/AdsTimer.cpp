/*
 * Counts frame time down from the ads manager's delay and, when the count has run out and an
 * advert may be shown, reloads it and makes the request.
 */
#include "Ads/AdsTimer.h"

#include "Ads/AdsManager.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AdsTimer> registration("AdsTimer");

void AdsTimer::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_activateOnStart", _activateOnStart);
}

void AdsTimer::Activate() {
  _isActive = true;
  _timer = AdsManager::Instance->TimerAdDelay();
}

void AdsTimer::OnFirstFrame() {
  if (_activateOnStart) Activate();
}

void AdsTimer::OnFrame() {
  if (!_isActive || !AdsManager::Instance->IsTimerAds()) return;
  _timer -= platform::Time::FrameTime();
  AdsManager& ads = *AdsManager::Instance;
  if (!ads.ReadyToShowInterstitial() || ads.IsTimerAdDisabled() || _timer > 0.0f) return;
  // The overshoot is dropped: at -2 with a delay of 60, the next wait is a full 60.
  _timer = ads.TimerAdDelay();
  ads.ShowTimerInterstitial();
}
