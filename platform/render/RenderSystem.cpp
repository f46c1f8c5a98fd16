/*
 * Draws one frame in the present phase when a backend is set.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

void RenderSystem::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Present || !backend_) return;
  CameraRegistry& cameras = engine_.System<CameraRegistry>();
  // Gathering discards the old views and commands, so it must come before Prepare, which adds
  // commands to the new views.
  frame_.Gather(cameras, engine_.System<RenderRegistry>());
  engine_.System<RenderPipeline>().Prepare(frame_, cameras);
  backend_->Draw(frame_);
}

}  // namespace platform
