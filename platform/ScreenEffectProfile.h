#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ScreenEffect.h"

namespace platform {

// A post-processing profile: an asset holding at most one effect of each kind, looked up by kind.
// Like every asset it is shared and loaded once per run, so what is written to it at run time
// lasts until the process ends, across level reloads.
class ScreenEffectProfile final : public Object {
 public:
  explicit ScreenEffectProfile(std::string name) : Object(std::move(name)) {}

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

 private:
  std::vector<std::unique_ptr<ScreenEffect>> effects_;
};

}  // namespace platform
