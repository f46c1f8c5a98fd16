/*
 * Runs a chain from creation to applied settings: initialise the service, sign in if needed,
 * subscribe, fetch. Without a connection the first two steps are skipped and the fetch is
 * requested directly. A completed fetch comes back through ApplyRemoteSettings, which stores the
 * values and then raises ConfigFetchedEvent; until then the getters return false and 0.
 */
#include "Remote Settings/RemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/RemoteConfigService.h"

static const platform::RegisterComponent<RemoteConfigManager> registration("RemoteConfigManager");

namespace {

// The records as the service takes them: empty objects.
nlohmann::json Attributes(const RemoteConfigManager::UserAttributes&) { return nlohmann::json::object(); }
nlohmann::json Attributes(const RemoteConfigManager::AppAttributes&) { return nlohmann::json::object(); }

}  // namespace

// Nobody waits for the initialisation; it runs here up to its first step that waits.
void RemoteConfigManager::OnCreate() {
  Instance = this;
  InitAsync();
}

void RemoteConfigManager::OnDestroyed() {
  // The flag matters because the component can be destroyed while initialisation is still pending
  // or after it failed, when there is no subscription to remove.
  if (subscribed_) platform::RemoteConfigService::Shared().FetchCompleted.Unsubscribe(this, &RemoteConfigManager::ApplyRemoteSettings);
}

void RemoteConfigManager::InitAsync() {
  if (!platform::RemoteConfigService::Shared().IsConnected()) {
    SubscribeAndFetch();
    return;
  }
  // The callback may run after this component is gone, so it holds a reference it can test instead
  // of a bare `this`.
  const platform::Ref<RemoteConfigManager> self(this);
  InitializeRemoteConfigAsync([self](const std::string& failure) {
    // A failed initialisation ends the task: no subscription and no fetch in this level.
    if (failure.empty() && self) self->SubscribeAndFetch();
  });
}

void RemoteConfigManager::InitializeRemoteConfigAsync(std::function<void(const std::string& failure)> done) {
  platform::RemoteConfigService::Shared().InitializeAsync([done = std::move(done)](const std::string& failure) {
    platform::RemoteConfigService& service = platform::RemoteConfigService::Shared();
    // Ends the chain in two cases with the same call: a failure is passed on as its text, and an
    // existing sign-in passes on the empty text, which means success.
    if (!failure.empty() || service.IsSignedIn()) return done(failure);
    service.SignInAnonymouslyAsync(done);
  });
}

void RemoteConfigManager::SubscribeAndFetch() {
  platform::RemoteConfigService& service = platform::RemoteConfigService::Shared();
  // Subscribed before the fetch is requested, so a result that arrives at once is not missed.
  service.FetchCompleted.Subscribe(this, &RemoteConfigManager::ApplyRemoteSettings);
  subscribed_ = true;
  service.FetchConfigs(Attributes(UserAttributes{}), Attributes(AppAttributes{}));
}

void RemoteConfigManager::ApplyRemoteSettings(const platform::ConfigResponse& response) {
  // A default result leaves the stored values as they were and raises no event.
  if (response.origin == platform::ConfigOrigin::Default) return;
  const platform::RemoteConfigService& service = platform::RemoteConfigService::Shared();
  unapprovedVersion_ = service.GetString("UnapprovedVersion", "");
  // Ordinal: the same characters in the same case.
  if (!unapprovedVersion_->empty() && *unapprovedVersion_ == platform::Device::ApplicationVersion()) {
    // The remote flag is not consulted here: if the remote and the running version are both "1.4",
    // adverts are off even when TimerAd is true.
    timerAd_ = false;
  } else {
    timerAd_ = service.GetBool("TimerAd", false);
  }
  timerAdDelay_ = service.GetFloat("TimerAdDelay", 0.0f);
  ConfigFetchedEvent.Raise();
}
