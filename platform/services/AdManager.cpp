#include "platform/services/AdManager.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordReader.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

namespace {

const char* PathOf(AdType type) { return type == AdType::Interstitial ? "/interstitial" : "/rewarded"; }

// What the advert service describes an advert by; it may send more.
struct AdDescription {
  std::string image;
  float durationSeconds = 0.0f;
  void DeclareFields(FieldVisitor& f) {
    f("image", image);
    f("durationSeconds", durationSeconds);
  }
};

// The description of a usable advert: an image and a duration within reason; nothing otherwise.
std::optional<AdDescription> UsableDescription(std::string_view text) {
  AdDescription description;
  try {
    description = ReadRecord<AdDescription>(text, "the advert description", UnknownKeys::Skipped);
  } catch (const LoadError&) {
    return std::nullopt;
  }
  const bool usable = !description.image.empty() && description.durationSeconds > 0.0f &&
                      description.durationSeconds <= AdManager::kLongestAdvert;
  return usable ? std::optional<AdDescription>(description) : std::nullopt;
}

// Whether an image file claims a picture no larger than an advert may be, read from its header
// alone: a small file may claim a huge picture, whose decoding would take all memory. A header
// that cannot be read is let through: nothing can decode it either.
bool WithinLargestImage(const std::string& bytes) {
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                             &height, &channels)) {
    return true;
  }
  return width <= AdManager::kLargestImageSide && height <= AdManager::kLargestImageSide;
}

}  // namespace

AdManager::AdManager(Engine& engine, std::string identifier, std::vector<std::pair<std::string, std::string>> extras,
                     const bool& callbacksOnMainThread, const bool& closedByPlayer)
    : engine_(engine),
      identifier_(std::move(identifier)),
      extras_(std::move(extras)),
      callbacksOnMainThread_(callbacksOnMainThread),
      closedByPlayer_(closedByPlayer),
      reachability_("The advert service") {}

// Runs `raise` at once or hands it to the engine to run later. Callers therefore capture by value
// what may have changed by then.
template <class F>
void AdManager::Callback(F raise) {
  if (callbacksOnMainThread_) {
    engine_.Post(std::move(raise));
  } else {
    raise();
  }
}

// Skips a type that is ready or already loading, so a repeated call sends no second request for
// it.
void AdManager::Begin() {
  if (ServiceSettings::Current().adsUrl.empty()) return;
  for (AdType type : {AdType::Interstitial, AdType::Rewarded}) {
    if (!IsReady(type) && !Slot(type).loading) Load(type);
  }
}

void AdManager::Load(AdType type) {
  const ServiceSettings& settings = ServiceSettings::Current();
  if (settings.adsUrl.empty()) return;
  TypeSlot& slot = Slot(type);
  slot.loading = true;
  // A negative time means that no retry is due, so Update leaves the slot alone while this request
  // runs.
  slot.retryAt = -1.0;
  HttpRequest request;
  request.url = settings.adsUrl + PathOf(type);
  request.timeout = settings.requestTimeout;
  request.proxy = settings.httpProxy;
  request.headers.emplace_back("X-Ad-Manager", identifier_);
  // Each extra becomes a header of its own under the same name, with "key=value" as its content.
  for (const auto& [key, value] : extras_) request.headers.emplace_back("X-Mediation-Extra", key + "=" + value);
  engine_.System<HttpClient>().Send(std::move(request), [this, type](const HttpResponse& r) { Described(type, r); });
}

void AdManager::Described(AdType type, const HttpResponse& response) {
  reachability_.Note(response);
  const std::optional<AdDescription> description =
      response.Succeeded() ? UsableDescription(response.body) : std::nullopt;
  if (!description) return LoadFailed(type);
  Advert advert;
  advert.description = response.body;
  advert.duration = description->durationSeconds;
  const ServiceSettings& settings = ServiceSettings::Current();
  HttpRequest request;
  const std::string& image = description->image;
  // An address of its own, or a path under the advert service's.
  request.url = image.find("://") != std::string::npos ? image : settings.adsUrl + (image.starts_with("/") ? "" : "/") + image;
  request.timeout = settings.requestTimeout;
  request.proxy = settings.httpProxy;
  engine_.System<HttpClient>().Send(std::move(request), [this, type, advert = std::move(advert)](const HttpResponse& r) {
    ImageLoaded(type, advert, r);
  });
}

void AdManager::ImageLoaded(AdType type, Advert advert, const HttpResponse& response) {
  reachability_.Note(response);
  if (!response.Succeeded() || response.body.empty() || !WithinLargestImage(response.body)) return LoadFailed(type);
  TypeSlot& slot = Slot(type);
  advert.image = response.body;
  slot.loading = false;
  slot.wait = 0.0;
  slot.ready = std::move(advert);
  if (type == AdType::Interstitial) InterstitialLoaded.Raise();
}

// Doubles the delay with each failure in a row: kFirstRetry, then twice that, then four times, up
// to kLongestRetry. A wait of zero marks that the last load succeeded or that none has failed yet.
void AdManager::LoadFailed(AdType type) {
  TypeSlot& slot = Slot(type);
  slot.loading = false;
  slot.wait = slot.wait == 0.0 ? kFirstRetry : std::min(2.0 * slot.wait, kLongestRetry);
  slot.retryAt = engine_.RealTimeSinceStart() + slot.wait;
}

void AdManager::Show(AdType type) {
  const bool interstitial = type == AdType::Interstitial;
  TypeSlot& slot = Slot(type);
  if (onScreen_ || !slot.ready) {
    const std::string error = onScreen_ ? "another advert is on screen" : "no advert is ready";
    Callback([this, interstitial, error] {
      (interstitial ? InterstitialShowFailed : RewardedShowFailed).Raise(error);
    });
    return;
  }
  onScreen_ = std::move(slot.ready);
  slot.ready.reset();
  onScreenType_ = type;
  closesAt_ = engine_.RealTimeSinceStart() + onScreen_->duration;
  ++showCount_;
  Callback([this, interstitial, description = onScreen_->description] {
    if (!interstitial) return RewardedShown.Raise();
    Trace::Post("advert shown");
    InterstitialShown.Raise();
    InterstitialImpression.Raise(description);
  });
  Load(type);
}

// Load clears the retry time as it sends, so one failure leads to one new request and not to one
// per update.
void AdManager::Update() {
  for (AdType type : {AdType::Interstitial, AdType::Rewarded}) {
    const TypeSlot& slot = Slot(type);
    if (slot.retryAt >= 0.0 && engine_.RealTimeSinceStart() >= slot.retryAt) Load(type);
  }
  if (!closedByPlayer_ && Closable()) Close();
}

// An advert of 15 seconds shown at time 100 can be closed from 115 on, that moment included.
bool AdManager::Closable() const { return onScreen_ && engine_.RealTimeSinceStart() >= closesAt_; }

bool AdManager::CloseByPlayer() {
  if (!Closable()) return false;
  Close();
  return true;
}

void AdManager::Close() {
  const bool interstitial = onScreenType_ == AdType::Interstitial;
  onScreen_.reset();
  Callback([this, interstitial] {
    if (interstitial) Trace::Post("advert closed");
    (interstitial ? InterstitialClosed : RewardedCompleted).Raise();
  });
}

}  // namespace platform
