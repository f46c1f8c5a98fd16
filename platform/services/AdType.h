#pragma once

namespace platform {

// The kinds of advert the mediation service shows.
enum class AdType {
  Interstitial,
  Rewarded,
};

// "Interstitial" or "Rewarded".
inline const char* AdTypeName(AdType type) { return type == AdType::Interstitial ? "Interstitial" : "Rewarded"; }

}  // namespace platform
