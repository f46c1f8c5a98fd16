#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/net/Reachability.h"
#include "platform/services/AdType.h"

namespace platform {

class Engine;
struct HttpResponse;

// One mediation manager of the advert service, for one configured identifier. It loads one
// advert of each type by itself from the configured address and loads the next after each
// show: <url>/interstitial or <url>/rewarded answers {"image": <address>, "durationSeconds": n},
// and the image must then load too. A description without a duration, or one longer than
// kLongestAdvert, and an image that claims a side longer than kLargestImageSide, fail the load.
// A failed load is tried again after a growing wait; the log tells when the service stops
// answering and when it is back.
// A shown advert stays on screen for its duration of real time, then closes by itself; when the
// player is to close it (a window shows it), it stays until CloseByPlayer after its duration.
class AdManager {
 public:
  static constexpr double kFirstRetry = 5.0;  // real seconds
  static constexpr double kLongestRetry = 300.0;
  static constexpr double kLongestAdvert = 120.0;  // real seconds
  static constexpr int kLargestImageSide = 4096;    // pixels

  AdManager(Engine& engine, std::string identifier, std::vector<std::pair<std::string, std::string>> extras,
            const bool& callbacksOnMainThread, const bool& closedByPlayer);
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  const std::string& Identifier() const { return identifier_; }
  bool IsReady(AdType type) const { return Slot(type).ready.has_value(); }
  // Shows the ready advert of the type; with none ready, or another on screen, it fails to show.
  void Show(AdType type);
  // The type of the advert on screen, if any.
  std::optional<AdType> OnScreen() const { return onScreen_ ? std::optional<AdType>(onScreenType_) : std::nullopt; }
  // The image file (its bytes) of the advert on screen, or null.
  const std::string* OnScreenImage() const { return onScreen_ ? &onScreen_->image : nullptr; }
  // Counts the adverts shown, so that a picture of the one on screen can tell it from the last.
  std::uint64_t ShowCount() const { return showCount_; }
  // Whether the advert on screen has been there for its duration, so that the player may close it.
  bool Closable() const;
  // The player closes the advert on screen; false, and nothing happens, when it is not closable.
  bool CloseByPlayer();

  Event<> InterstitialLoaded;
  Event<> InterstitialShown;
  Event<const std::string&> InterstitialShowFailed;
  Event<> InterstitialClosed;
  Event<const std::string&> InterstitialImpression;  // the advert's description, as JSON
  Event<> RewardedShown;
  Event<const std::string&> RewardedShowFailed;
  Event<> RewardedCompleted;

  // Starts loading; then called each frame: retries that fall due, the advert on screen closing.
  void Begin();
  void Update();

 private:
  struct Advert {
    std::string description;
    std::string image;
    double duration = 0.0;
  };
  struct TypeSlot {
    std::optional<Advert> ready;
    bool loading = false;
    double retryAt = -1.0;  // engine real time; negative: no retry waiting
    double wait = 0.0;
  };

  TypeSlot& Slot(AdType type) { return type == AdType::Interstitial ? interstitial_ : rewarded_; }
  const TypeSlot& Slot(AdType type) const { return type == AdType::Interstitial ? interstitial_ : rewarded_; }
  void Load(AdType type);
  void Described(AdType type, const HttpResponse& response);
  void ImageLoaded(AdType type, Advert advert, const HttpResponse& response);
  void LoadFailed(AdType type);
  void Close();
  // Raises at once, or in a main-thread task when callbacks are to come on the main thread.
  template <class F>
  void Callback(F raise);

  Engine& engine_;
  std::string identifier_;
  std::vector<std::pair<std::string, std::string>> extras_;
  const bool& callbacksOnMainThread_;
  const bool& closedByPlayer_;
  TypeSlot interstitial_;
  TypeSlot rewarded_;
  std::optional<Advert> onScreen_;
  AdType onScreenType_ = AdType::Interstitial;
  double closesAt_ = 0.0;
  std::uint64_t showCount_ = 0;
  Reachability reachability_;
};

}  // namespace platform
