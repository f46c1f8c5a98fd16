#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Ads/AdPlacementHandler.h"
#include "Ads/AdsManager.h"
#include "Ads/AdsTimer.h"
#include "Analytics/AnalyticManager.h"
#include "Remote Settings/RemoteConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RemoteConfigService.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/SceneFields.h"
#include "support/ServicesScope.h"

// A requester that writes down each time it is told, and on which thread.
class RecordingRequester : public IShowAd {
 public:
  RecordingRequester(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnAdShown() override {
    journal_.Add(name_ + " told");
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread_;
  }
  bool onMainThread = true;

 private:
  Journal& journal_;
  std::string name_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

// A level with the three services on "Services" (placement handlers below it when asked for),
// and an advert back end on the loopback address: adverts of `durationSeconds` with an image.
// What the level reports goes to one journal: "loaded", "not ready", "reported <event>", and
// the requesters' "<name> told".
class AdsLevelTest : public EngineTest {
 protected:
  void StartAdServer() {
    server.Get("/interstitial", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"image": "/img/i.png", "durationSeconds": )" + std::to_string(durationSeconds) + "}", "application/json");
    });
    server.Get("/rewarded", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"image": "/img/r.png", "durationSeconds": )" + std::to_string(durationSeconds) + "}", "application/json");
    });
    server.Get("/img/i.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("IMAGE", "image/png"); });
    server.Get("/img/r.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("IMAGE", "image/png"); });
    server.Start();
    scope.Services().adsUrl = server.Url();
    scope.Services().adManagerIds = {"manager-one"};
  }

  // `placementHandlers`: placement and cooldown of each handler below the ads manager.
  void SetUp() override {
    EngineTest::SetUp();
    engine.System<platform::AnalyticsService>().Reported.Subscribe(this, &AdsLevelTest::OnReported);
  }

  void BuildLevel(const std::vector<std::pair<AdPlacement, float>>& placementHandlers = {}, bool withTimer = false,
                  bool skipAds = false) {
    Build([&](platform::Engine& e) {
      platform::SceneObject& services = e.CreateObject("Services");
      for (const auto& [placement, cooldown] : placementHandlers) {
        auto& handler = e.CreateObject("Handler", &services.GetTransform()).AddComponent<AdPlacementHandler>();
        SetField(handler, "_adPlacement", placement);
        SetField(handler, "_minDelaySec", cooldown);
        handlers.push_back(&handler);
      }
      e.CreateObject("Remote", &services.GetTransform()).AddComponent<RemoteConfigManager>();
      e.CreateObject("Analytics", &services.GetTransform()).AddComponent<AnalyticManager>();
      ads = &services.AddComponent<AdsManager>();
      SetField(*ads, "_SKIPADS", skipAds);
      ads->AdsLoadedEvent.Subscribe(this, &AdsLevelTest::OnLoaded);
      ads->AdNotReady.Subscribe(this, &AdsLevelTest::OnNotReady);
      if (withTimer) timer = &e.CreateObject("Timer").AddComponent<AdsTimer>();
    });
  }

  // Frames of `frameTime`, each waiting for the network first.
  void Run(int frames, float frameTime = 0.25f) {
    for (int i = 0; i < frames; ++i) DeliverHttp(engine, frameTime);
  }

  // A second fetch of remote settings: the first arrives before the ads manager listens.
  void FetchRemoteSettingsAgain() {
    engine.System<platform::RemoteConfigService>().FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    Run(2, 0.0f);
  }

  void OnLoaded() { journal.Add("loaded"); }
  void OnNotReady() { journal.Add("not ready"); }
  void OnReported(const platform::AnalyticsEvent& event) {
    std::string text = "reported " + event.name;
    for (const auto& [key, value] : event.values.value_or(platform::AnalyticsEvent::Values{})) text += " " + key + "=" + value;
    journal.Add(text);
  }

  static std::vector<std::string> InfoLines() { return platform::Log::Texts(platform::LogLevel::Info); }

  ServicesScope scope;
  LoopbackServer server;
  int durationSeconds = 2;
  Journal journal;
  AdsManager* ads = nullptr;
  AdsTimer* timer = nullptr;
  std::vector<AdPlacementHandler*> handlers;
};
