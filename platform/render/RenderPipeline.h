#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/RenderPassNames.h"
#include "platform/render/TemporaryTextures.h"

namespace platform {

class Camera;
class CameraRegistry;
class Engine;
class RenderContext;
class RenderFrame;
class RenderPass;
struct RenderingData;

// The passes that scenes add to cameras. When a frame is drawn, for each of its views in drawing
// order: the before-camera notification for the view's camera, then the passes queued on the
// camera's renderer, each configured and executed, their commands landing in that view. Every
// frame is prepared, headless ones too (the null backend then draws nothing of it), and each
// execution is posted to the trace as "render pass executed" for the camera, with the pass's kind.
class RenderPipeline final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::RenderPipeline;
  explicit RenderPipeline(Engine&) {}

  // Raised once per camera per frame, just before the camera's passes run.
  Event<RenderContext&, Camera&> BeginCameraRendering;

  TemporaryTextures& Textures() { return textures_; }
  CommandBufferPool& CommandBuffers() { return commandBuffers_; }

  // Prepares a gathered frame's views; every camera's queue is empty afterwards.
  void Prepare(RenderFrame& frame, const CameraRegistry& cameras);

  void OnPhase(EnginePhase) override {}

 private:
  void PrepareView(RenderFrame& frame, std::size_t view);
  void RunPass(RenderPass& pass, RenderContext& context, const RenderingData& data);

  TemporaryTextures textures_;
  CommandBufferPool commandBuffers_;
  RenderPassNames passNames_;
};

}  // namespace platform
