#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Camera;
class Engine;

// The engine's cameras in creation order, with the main camera kept at hand. The sound listener
// stands where the main camera is.
class CameraRegistry final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Cameras;

  explicit CameraRegistry(Engine& engine);

  void Add(Camera& camera);
  void Remove(Camera& camera);
  // A camera's main flag or activity changed: the main camera is looked up again when next asked.
  void Invalidate() { known_ = false; }
  Camera* Main();
  const std::vector<Camera*>& Cameras() const { return cameras_; }

  void OnPhase(EnginePhase) override {}

 private:
  std::vector<Camera*> cameras_;
  Camera* main_ = nullptr;
  bool known_ = false;
};

}  // namespace platform
