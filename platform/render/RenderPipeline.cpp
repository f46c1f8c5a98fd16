/*
 * Runs the passes queued on each view's camera and collects their commands in the frame. Prepare
 * goes through the views in order and then empties the queues.
 */
#include "platform/render/RenderPipeline.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderingData.h"

namespace platform {
namespace {

TextureDescriptor TargetOf(const Camera& camera) {
  TextureDescriptor descriptor;
  const RenderTexture* texture = camera.TargetTexture();
  descriptor.width = texture ? texture->Width() : camera.PixelWidth();
  descriptor.height = texture ? texture->Height() : camera.PixelHeight();
  descriptor.depthBits = 24;
  return descriptor;
}

void RunPass(RenderPass& pass, RenderContext& context, const RenderingData& data) {
  // Caught for each pass, so one failure does not stop the passes after it. Commands it had
  // already handed over stay in the frame.
  try {
    pass.Configure(data.cameraTarget);
    // Read after Configure, which may still change the timing, and before Execute, whose commands
    // are stamped with it.
    context.SetTiming(pass.Timing());
    pass.Execute(context, data);
  } catch (const std::exception& e) {
    Log::Error(std::string("A render pass failed: ") + e.what());
  }
}

}  // namespace

void RenderPipeline::Prepare(RenderFrame& frame, const CameraRegistry& cameras) {
  for (std::size_t view = 0; view < frame.Views().size(); ++view) PrepareView(frame, view);
  // Covers cameras without a view as well, so passes queued on a disabled camera do not pile up
  // for later frames.
  for (Camera* camera : cameras.Cameras()) camera->PipelineRenderer().ClearQueue();
}

void RenderPipeline::PrepareView(RenderFrame& frame, std::size_t view) {
  Camera& camera = *frame.Views()[view].camera;
  RenderContext context(frame, view);
  // Raised before the queue is read, so a handler can still queue passes for this view.
  BeginCameraRendering.Raise(context, camera);
  RenderingData data{&camera, &camera.PipelineRenderer(), TargetOf(camera)};
  // By index: a pass may queue another while it runs.
  CameraRenderer& renderer = camera.PipelineRenderer();
  for (std::size_t i = 0; i < renderer.QueuedPasses().size(); ++i) RunPass(*renderer.QueuedPasses()[i], context, data);
}

}  // namespace platform
