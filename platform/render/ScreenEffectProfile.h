#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/ScreenEffect.h"

namespace platform {

class AssetStore;

// A post-processing profile: an asset holding at most one effect of each kind, looked up by kind.
// Like every asset it is shared and loaded once per run, so what is written to it at run time
// lasts until the process ends, across level reloads. Its file gives each effect it holds by kind,
// with the effect's declared fields: { "ChromaticAberration": { "active": false },
// "LensDistortion": { "intensity": 0.3 } }.
class ScreenEffectProfile final : public Object {
 public:
  explicit ScreenEffectProfile(std::string name = {}) : Object(std::move(name)) {}

  // The profile's effect of kind T, or null when it holds none.
  template <class T>
  T* Find() const {
    for (const auto& effect : effects_) {
      if (auto* t = dynamic_cast<T*>(effect.get())) return t;
    }
    return nullptr;
  }

  // Gives the profile an effect of kind T; one it holds already is returned as it is.
  template <class T>
  T& Add() {
    if (T* existing = Find<T>()) return *existing;
    effects_.push_back(std::make_unique<T>());
    return static_cast<T&>(*effects_.back());
  }

  // Fills an empty profile from its file (the asset kind's filler). Throws LoadError for an
  // unknown kind or a bad field.
  static void Fill(ScreenEffectProfile& profile, const std::string& path, AssetStore& store);

 private:
  std::vector<std::unique_ptr<ScreenEffect>> effects_;
};

}  // namespace platform
