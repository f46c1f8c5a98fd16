/*
 * Runs the queued passes of each view's camera against a gathered frame, then empties the queues
 * of all registered cameras. Views are prepared in index order, which the frame needs because each
 * view's commands must be contiguous.
 */
#include "platform/render/RenderPipeline.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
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

}  // namespace

void RenderPipeline::Prepare(RenderFrame& frame, const CameraRegistry& cameras) {
  for (std::size_t view = 0; view < frame.Views().size(); ++view) PrepareView(frame, view);
  // Cameras without a view are cleared too; otherwise their passes would pile up and run in a
  // later frame.
  for (Camera* camera : cameras.Cameras()) camera->PipelineRenderer().ClearQueue();
}

void RenderPipeline::PrepareView(RenderFrame& frame, std::size_t view) {
  auto* found = static_cast<Camera*>(Object::Find(frame.Views()[view].camera));
  // The view holds just an id, so a camera that can't be found is passed over.
  if (!found) return;
  Camera& camera = *found;
  RenderContext context(frame, view);
  // Raised before the queue is read, so passes queued by a listener run in this same frame.
  BeginCameraRendering.Raise(context, camera);
  RenderingData data{&camera, &camera.PipelineRenderer(), TargetOf(camera)};
  // By index: a pass may queue another while it runs.
  CameraRenderer& renderer = camera.PipelineRenderer();
  for (std::size_t i = 0; i < renderer.QueuedPasses().size(); ++i) RunPass(*renderer.QueuedPasses()[i], context, data);
}

void RenderPipeline::RunPass(RenderPass& pass, RenderContext& context, const RenderingData& data) {
  try {
    pass.Configure(data.cameraTarget);
    // Read after Configure, so a timing the pass sets there still applies to its commands.
    context.SetTiming(pass.Timing());
    pass.Execute(context, data);
  } catch (const std::exception& e) {
    // A failing pass doesn't stop the ones after it; commands it already handed to the context
    // stay in the frame.
    Log::Error(std::string("A render pass failed: ") + e.what());
    return;
  }
  if (Trace::Listening()) Trace::Post("render pass executed", data.camera, passNames_.Of(pass));
}

}  // namespace platform
