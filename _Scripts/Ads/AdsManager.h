#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace platform {
class AdManager;
}
class AdPlacementHandler;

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

// The level's advert service over the mediation manager. Inside the editor, or with `_SKIPADS`,
// a request shows nothing: it writes a line and tells its requester at once.
class AdsManager : public platform::Script {
 public:
  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<AdsManager> Instance;

  platform::Event<> AdsLoadedEvent;
  platform::Event<> AdNotReady;

  bool IsLoaded() const { return isLoaded_; }
  bool IsTimerAdDisabled() const { return isTimerAdDisabled_; }
  void SetIsTimerAdDisabled(bool disabled) { isTimerAdDisabled_ = disabled; }
  int MoneyReward() const { return _moneyReward; }
  int RewardScoreRatio() const { return _rewardScoreRatio; }
  bool IsTimerAds() const { return _showTimerAd; }
  float TimerAdDelay() const { return _timerAdShowDelaySec; }
  bool ReadyToShowInterstitial() const;

  // Returns at once; `requester` may be null. Virtual so that a test can stand in for the
  // service where gameplay asks for adverts.
  virtual void ShowInterstitial(AdPlacement adPlacement, IShowAd* requester);
  // After `delaySec` of scaled time; each call waits on its own.
  void ShowInterstitial(AdPlacement placement, float delaySec);
  void ShowTimerInterstitial();
  void ShowAdByHandler(AdPlacement adPlacement);
  void ShowRewardedVideo(IShowAd* requester, AdPlacement placement);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void ShowAppStartAd();
  void OnConfigsFetchedEvent();
  platform::Routine ShowInterstitialAfter(AdPlacement placement, float delaySec);
  bool Skipping() const;
  // A requester that is a scene component is told only while it still exists.
  void SetRequester(IShowAd* requester);
  void RaiseAdNotReady();
  void TellRequesterAndClear();
  template <class Visit>
  void ForEachCallback(Visit visit);

  // The mediation callbacks.
  void OnAdLoaded();
  void OnInterstitialAdShown();
  void OnInterstitialAdShowFailed(const std::string& error);
  void OnInterstitialAdClosed();
  void OnInterstitialAdImpression(const std::string& metadata);
  void OnRewardedAdShown();
  void OnRewardedAdFailed(const std::string& error);
  void OnRewardedAdCompleted();

  bool isLoaded_ = false;
  bool isTimerAdDisabled_ = false;
  bool _SKIPADS = false;
  int _moneyReward = 0;
  int _rewardScoreRatio = 3;
  bool _showTimerAd = true;
  float _timerAdShowDelaySec = 60.0f;
  platform::AdManager* _manager = nullptr;
  IShowAd* _requester = nullptr;
  platform::ObjectId requesterId_{};
  bool requesterIsObject_ = false;
  bool _isLoadedEventSent = false;
  bool _isStartAdShown = false;
  AdPlacement _requestedInterstitialPlacement = AdPlacement::Undefined;
  // With each handler's placement as found, readable after the handler is gone.
  std::vector<std::pair<AdPlacement, platform::Ref<AdPlacementHandler>>> _placementHandlers;
};
