#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/services/ConfigResponse.h"

// The level's remote settings: whether timer adverts run, their interval, and an application
// version for which they are off. It starts the service's initialisation at creation without
// waiting for it, and applies each fetched result that is not a default one.
class RemoteConfigManager : public platform::Script {
 public:
  // The fetch carries no attributes: both records are empty.
  struct UserAttributes {};
  struct AppAttributes {};

  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<RemoteConfigManager> Instance;

  // Raised after each applied result.
  platform::Event<> ConfigFetchedEvent;

  bool TimerAd() const { return timerAd_; }
  float TimerAdDelay() const { return timerAdDelay_; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  // Steps that wait go on in main-thread tasks; `done` runs once with an empty text on success.
  void InitAsync();
  void InitializeRemoteConfigAsync(std::function<void(const std::string& failure)> done);
  void SubscribeAndFetch();
  void ApplyRemoteSettings(const platform::ConfigResponse& response);

  bool timerAd_ = false;
  float timerAdDelay_ = 0.0f;
  std::optional<std::string> unapprovedVersion_;
  bool subscribed_ = false;
};
