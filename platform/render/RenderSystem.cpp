#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

void RenderSystem::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Present || !backend_) return;
  frame_.Gather(engine_.System<CameraRegistry>(), engine_.System<RenderRegistry>());
  backend_->Draw(frame_);
}

}  // namespace platform
