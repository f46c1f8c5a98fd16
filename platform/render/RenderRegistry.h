#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class Light;
class Renderer;
class SceneLighting;

// What the renderer draws, as the scene's components join and leave it, in creation order.
// Whether each one is on is asked when a frame is gathered, never cached here.
class RenderRegistry final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Renderers;
  explicit RenderRegistry(Engine&) {}

  void Add(Renderer& renderer) { renderers_.push_back(&renderer); }
  void Remove(Renderer& renderer) { Erase(renderers_, &renderer); }
  void Add(Light& light) { lights_.push_back(&light); }
  void Remove(Light& light) { Erase(lights_, &light); }
  void Add(SceneLighting& lighting) { lightings_.push_back(&lighting); }
  void Remove(SceneLighting& lighting) { Erase(lightings_, &lighting); }

  const std::vector<Renderer*>& Renderers() const { return renderers_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<SceneLighting*>& Lightings() const { return lightings_; }

  void OnPhase(EnginePhase) override {}

 private:
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }

  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<SceneLighting*> lightings_;
};

}  // namespace platform
