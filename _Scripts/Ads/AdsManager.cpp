/*
 * Shows interstitial and rewarded adverts through the mediation manager and tells the requester
 * when its advert is over. OnCreate gathers the active placement handlers and, outside the editor,
 * starts mediation and subscribes to its callbacks. A request that is not skipped stores its
 * requester in a single slot shared by both kinds of advert, so a newer request replaces an older
 * one. The close or completion callback notifies that requester and empties the slot; a failed
 * show empties it without a call. In the editor or with `_SKIPADS` set, requesters are answered at
 * once and no advert appears.
 */
#include "Ads/AdsManager.h"

#include <utility>

#include "Ads/AdPlacementHandler.h"
#include "Analytics/AnalyticManager.h"
#include "Remote Settings/RemoteConfigManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/AdMediation.h"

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
  // Covers a value that matches no case, such as an arbitrary integer cast to the enum.
  return "Undefined";
}

void AdsManager::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_SKIPADS", _SKIPADS);
  f("_moneyReward", _moneyReward);
  f("_rewardScoreRatio", _rewardScoreRatio);
}

// The mediation callbacks, in the order they are subscribed.
template <class Visit>
void AdsManager::ForEachCallback(Visit visit) {
  // Subscribing and unsubscribing both walk this list, so a callback added here is also removed on
  // destruction. `_manager` must be set before the walk.
  visit(_manager->InterstitialLoaded, &AdsManager::OnAdLoaded);
  visit(_manager->InterstitialShown, &AdsManager::OnInterstitialAdShown);
  visit(_manager->InterstitialShowFailed, &AdsManager::OnInterstitialAdShowFailed);
  visit(_manager->InterstitialClosed, &AdsManager::OnInterstitialAdClosed);
  visit(_manager->InterstitialImpression, &AdsManager::OnInterstitialAdImpression);
  visit(_manager->RewardedShown, &AdsManager::OnRewardedAdShown);
  visit(_manager->RewardedShowFailed, &AdsManager::OnRewardedAdFailed);
  visit(_manager->RewardedCompleted, &AdsManager::OnRewardedAdCompleted);
}

void AdsManager::OnCreate() {
  Instance = this;
  // While the level is built, objects below this one are not yet marked active in the hierarchy;
  // their own flags up to this object tell which are.
  std::vector<AdPlacementHandler*> handlers;
  Owner().FindAllBelow<AdPlacementHandler>(handlers, true);
  for (AdPlacementHandler* handler : handlers) {
    bool active = true;
    // The walk climbs from the handler's object to just below this one, and a single inactive
    // object on the way drops the handler. An active handler inside an inactive group is therefore
    // left out, and switching the group on later does not add it.
    for (const platform::Transform* at = &handler->Owner().GetTransform(); active && at != &Owner().GetTransform(); at = at->Parent()) {
      active = at->Owner().ActiveSelf();
    }
    if (active) _placementHandlers.push_back({handler->Placement(), handler});
  }
  // The editor starts no mediation: `_manager` stays null and adverts count as loaded straight
  // away.
  if (platform::Device::IsEditor()) {
    _isLoadedEventSent = true;
    AdsLoadedEvent.Raise();
    isLoaded_ = true;
    return;
  }
  platform::AdMediation& mediation = platform::AdMediation::Shared();
  // Requested before the manager is initialised, because the handlers below change level state
  // without any locking.
  mediation.SetCallbacksOnMainThread(true);
  _manager = &mediation.InitializeManager(
      0, {std::pair<std::string, std::string>(platform::AdMediation::kDataProcessingOptionsKey, "LDU")});
  ForEachCallback([this](auto& event, auto handler) { event.Subscribe(this, handler); });
}

void AdsManager::OnFirstFrame() {
  RemoteConfigManager::Instance->ConfigFetchedEvent.Subscribe(this, &AdsManager::OnConfigsFetchedEvent);
}

// The mediation manager outlives the level: only the live level's manager hears it.
void AdsManager::OnDestroyed() {
  // `_manager` is null when OnCreate took the editor path, and then there is nothing to
  // unsubscribe.
  if (_manager) ForEachCallback([this](auto& event, auto handler) { event.Unsubscribe(this, handler); });
}

bool AdsManager::Skipping() const { return platform::Device::IsEditor() || _SKIPADS; }

bool AdsManager::ReadyToShowInterstitial() const {
  // Having no manager does not matter in the editor, since Skipping answers requests there.
  // `_SKIPADS` alone does not make this true; readiness then still comes from mediation.
  if (platform::Device::IsEditor()) return true;
  return _manager && _manager->IsReady(platform::AdType::Interstitial);
}

void AdsManager::SetRequester(IShowAd* requester) {
  _requester = requester;
  // The id is taken now, while the requester surely exists, because the raw pointer cannot show
  // later whether its object was destroyed. A null requester resets the id as well.
  const auto* object = dynamic_cast<const platform::Object*>(requester);
  requesterIsObject_ = object != nullptr;
  requesterId_ = object ? object->Id() : platform::ObjectId{};
}

// The clear comes after the call, so a request made from inside it is cleared too.
void AdsManager::TellRequesterAndClear() {
  // A requester that is not a platform object has no id to test and is called directly, so it must
  // outlive its advert.
  if (_requester && (!requesterIsObject_ || platform::Object::IsLive(requesterId_))) _requester->OnAdShown();
  SetRequester(nullptr);
}

void AdsManager::ShowInterstitial(AdPlacement adPlacement, IShowAd* requester) {
  if (Skipping()) {
    platform::Log::Info(std::string("AD Interstitial. Placement '") + AdPlacementName(adPlacement) + "'.");
    if (requester) requester->OnAdShown();
    return;
  }
  // Requester and placement are stored before Show, so that callbacks find them even if one
  // arrives during that call.
  SetRequester(requester);
  _requestedInterstitialPlacement = adPlacement;
  if (_manager->IsReady(platform::AdType::Interstitial)) {
    _manager->Show(platform::AdType::Interstitial);
    return;
  }
  // The slot is emptied before the event is raised, so a listener that requests again from inside
  // AdNotReady keeps its new requester.
  SetRequester(nullptr);
  RaiseAdNotReady();
}

void AdsManager::ShowInterstitial(AdPlacement placement, float delaySec) {
  StartRoutine(ShowInterstitialAfter(placement, delaySec));
}

platform::Routine AdsManager::ShowInterstitialAfter(AdPlacement placement, float delaySec) {
  // Skipping and readiness are judged when the wait ends, not when the delayed request was made.
  co_await platform::Seconds(delaySec);
  ShowInterstitial(placement, nullptr);
}

void AdsManager::ShowTimerInterstitial() {
  // Nothing here measures time; the caller picks the moment, and either flag can veto the advert.
  if (!isTimerAdDisabled_ && _showTimerAd) ShowInterstitial(AdPlacement::Timer, nullptr);
}

void AdsManager::ShowAdByHandler(AdPlacement adPlacement) {
  // Only the first entry for a placement counts: with two handlers for Timer, the second is never
  // activated from here, even if the first is gone. The chosen handler may still decline because
  // of its cooldown.
  for (const auto& [placement, handler] : _placementHandlers) {
    if (placement != adPlacement) continue;
    if (!handler) break;  // the first match no longer exists
    handler->Activate();
    return;
  }
  platform::Log::Error(std::string("Ad handler for placement ") + AdPlacementName(adPlacement) + " not found in AdsManager.");
}

void AdsManager::ShowRewardedVideo(IShowAd* requester, AdPlacement) {
  if (Skipping()) {
    if (requester) requester->OnAdShown();
    return;
  }
  SetRequester(requester);
  if (_manager->IsReady(platform::AdType::Rewarded)) {
    _manager->Show(platform::AdType::Rewarded);
  } else {
    RaiseAdNotReady();
  }
}

void AdsManager::ShowAppStartAd() {
  if (_isStartAdShown) return;
  // Set before the request, so an advert that is not ready also uses up the single attempt.
  _isStartAdShown = true;
  ShowInterstitial(AdPlacement::AppStart, nullptr);
}

void AdsManager::OnConfigsFetchedEvent() {
  _showTimerAd = RemoteConfigManager::Instance->TimerAd();
  _timerAdShowDelaySec = RemoteConfigManager::Instance->TimerAdDelay();
}

void AdsManager::OnAdLoaded() {
  // Later loads stop here, so listeners hear only of the first one.
  if (isLoaded_) return;
  isLoaded_ = true;
  if (_isLoadedEventSent) return;
  _isLoadedEventSent = true;
  AdsLoadedEvent.Raise();
}

void AdsManager::OnInterstitialAdShown() {
  if (AnalyticManager::Instance) {
    // The callback brings no placement, so the report uses the one stored by the latest
    // interstitial request.
    AnalyticManager::Instance->ReportMyCustomAdEvent(platform::AdType::Interstitial, _requestedInterstitialPlacement);
  }
}

void AdsManager::OnInterstitialAdShowFailed(const std::string&) {
  // The requester is dropped without OnAdShown; listeners of AdNotReady learn of the failure
  // instead.
  SetRequester(nullptr);
  RaiseAdNotReady();
}

void AdsManager::RaiseAdNotReady() {
  platform::Trace::Post("advert not ready", this);
  AdNotReady.Raise();
}

// Despite its name, OnAdShown reaches an interstitial's requester on closing, not when the advert
// appears.
void AdsManager::OnInterstitialAdClosed() { TellRequesterAndClear(); }

void AdsManager::OnInterstitialAdImpression(const std::string&) {}

void AdsManager::OnRewardedAdShown() {}

void AdsManager::OnRewardedAdFailed(const std::string&) { SetRequester(nullptr); }

// Completion is what triggers OnAdShown for a rewarded advert; its appearance on screen triggers
// nothing.
void AdsManager::OnRewardedAdCompleted() { TellRequesterAndClear(); }
