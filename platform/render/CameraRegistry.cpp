/*
 * Keeps the created cameras in the order they were added and remembers which one is main. Changes
 * only mark that answer as stale; Main searches again when next asked, and the sound listener goes
 * through it too, so both follow the same camera.
 */
#include "platform/render/CameraRegistry.h"

#include <algorithm>

#include "platform/audio/SoundSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace platform {

CameraRegistry::CameraRegistry(Engine& engine) {
  engine.System<RenderSystem>();  // where there are cameras, frames are gathered, headless too
  engine.System<SoundSystem>().SetListener([this]() -> const Transform* {
    const Camera* camera = Main();
    return camera ? &camera->Owner().GetTransform() : nullptr;
  });
}

void CameraRegistry::Add(Camera& camera) {
  cameras_.push_back(&camera);
  known_ = false;
}

void CameraRegistry::Remove(Camera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
  known_ = false;
}

Camera* CameraRegistry::Main() {
  if (!known_) {
    auto it = std::find_if(cameras_.begin(), cameras_.end(),
                           [](const Camera* c) { return c->IsMain() && c->IsActiveAndEnabled(); });
    main_ = it != cameras_.end() ? *it : nullptr;
    // Finding none is remembered as well, so scenes without a main camera are not searched on
    // every call.
    known_ = true;
  }
  return main_;
}

}  // namespace platform
