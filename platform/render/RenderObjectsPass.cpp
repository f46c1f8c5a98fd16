/*
 * Packs the chosen queue, layers, pass names and camera settings into one record, and on execution
 * records a single command that draws by it.
 */
#include "platform/render/RenderObjectsPass.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderPipeline.h"

namespace platform {

RenderObjectsPass::RenderObjectsPass(std::string name, RenderPassTiming timing, std::vector<std::string> passNames,
                                     RenderQueueKind queue, LayerMask layerMask, const CustomCameraSettings& camera)
    : name_(std::move(name)) {
  SetTiming(timing);
  settings_.passNames = std::move(passNames);
  settings_.queue = queue;
  settings_.layerMask = layerMask;
  settings_.camera = camera;
}

void RenderObjectsPass::Execute(RenderContext& context, const RenderingData&) {
  CommandBufferPool& pool = Engine::Current().System<RenderPipeline>().CommandBuffers();
  CommandBuffer& buffer = pool.Get();
  // The recorded command points at these settings, so the pass must outlive the drawing of the
  // frame.
  buffer.DrawObjects(settings_);
  context.ExecuteCommandBuffer(buffer);
  // The frame holds its own copies of the commands by now, so the buffer can go back.
  pool.Release(buffer);
}

}  // namespace platform
