/*
 * Draws one frame in the present phase by fitting the cameras, gathering the scene, adding the
 * overlay, preparing the views and passing the result to the backend. The order matters, as each
 * step works on what the one before it left in frame_ or in the cameras.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/FrameOverlay.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Screen.h"

namespace platform {

void RenderSystem::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Present) return;
  RenderBackend& backend = backend_ ? *backend_ : nullBackend_;
  // Comes before Gather, which copies each camera's projection into its view.
  if (const std::optional<PixelSize> screen = backend.ScreenSize()) FitCameras(*screen);
  CameraRegistry& cameras = engine_.System<CameraRegistry>();
  const PhysicsWorld* physics = engine_.SystemIfMade<PhysicsWorld>();
  frame_.Gather(cameras, engine_.System<RenderRegistry>(), physics ? &physics->Drawn() : nullptr);
  // Has to follow Gather, which clears the canvas.
  if (overlay_) overlay_->GatherInto(frame_);
  engine_.System<RenderPipeline>().Prepare(frame_, cameras);
  backend.Draw(frame_);
}

// Screen cameras take the screen's size and texture cameras their texture's, so that what is drawn
// and what projections give agree.
void RenderSystem::FitCameras(PixelSize screen) {
  Screen::SetSize(screen.width, screen.height);
  for (Camera* camera : engine_.System<CameraRegistry>().Cameras()) {
    // The texture's size is read again on every fit, so a camera given another target follows it.
    if (const RenderTexture* target = camera->TargetTexture()) {
      camera->SetPixelSize(target->Width(), target->Height());
    } else {
      camera->SetPixelSize(Screen::Width(), Screen::Height());
    }
  }
}

}  // namespace platform
