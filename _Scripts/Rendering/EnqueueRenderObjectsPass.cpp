/*
 * Turns the scene's settings into a configured render pass on enable, then queues that pass each
 * time the pipeline announces the target camera. Building and queuing are separate: the per-camera
 * callback reads no settings, it only submits what OnEnabled prepared. Disabling removes the
 * callback and leaves the pass in place.
 */
#include "Rendering/EnqueueRenderObjectsPass.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<EnqueueRenderObjectsPass> registration("EnqueueRenderObjectsPass");

void EnqueueRenderObjectsPass::DeclareFields(platform::FieldVisitor& f) {
  platform::Script::DeclareFields(f);
  f("_settings", _settings);
  f("_targetCamera", _targetCamera);
}

// The override shader, its pass index and the override mode are not passed on: the override
// material applies whatever the mode says.
void EnqueueRenderObjectsPass::OnEnabled() {
  const platform::RenderObjectsFilter& filter = _settings.filterSettings;
  // Assigning the new pass destroys the one left from an earlier enable.
  _renderObjectsPass = std::make_unique<platform::RenderObjectsPass>(
      _settings.passTag, _settings.timing, filter.passNames, filter.renderQueueType,
      static_cast<platform::LayerMask>(filter.layerMask), _settings.cameraSettings);
  _renderObjectsPass->SetOverrideMaterial(_settings.overrideMaterial.Get());
  _renderObjectsPass->SetOverrideMaterialPassIndex(_settings.overrideMaterialPassIndex);
  // Depth values reach the pass only when their override is switched on; otherwise enableWrite and
  // the compare function have no effect. The stencil block below works the same way.
  if (_settings.overrideDepthState) {
    _renderObjectsPass->SetDepthState(_settings.enableWrite, _settings.depthCompareFunction);
  }
  const platform::StencilSettings& stencil = _settings.stencilSettings;
  if (stencil.overrideStencilState) {
    _renderObjectsPass->SetStencilState(stencil.stencilReference, stencil.stencilCompareFunction,
                                        stencil.passOperation, stencil.failOperation, stencil.zFailOperation);
  }
  // Subscribed last, so the callback always finds a fully configured pass to queue.
  Owner().EngineRef().System<platform::RenderPipeline>().BeginCameraRendering.Subscribe(
      this, &EnqueueRenderObjectsPass::OnBeginCameraRendering);
}

void EnqueueRenderObjectsPass::OnDisabled() {
  Owner().EngineRef().System<platform::RenderPipeline>().BeginCameraRendering.Unsubscribe(
      this, &EnqueueRenderObjectsPass::OnBeginCameraRendering);
}

void EnqueueRenderObjectsPass::OnBeginCameraRendering(platform::RenderContext&, platform::Camera& camera) {
  // An unset target matches no camera, so nothing is queued.
  if (&camera != _targetCamera.Get()) return;
  camera.PipelineRenderer().EnqueuePass(*_renderObjectsPass);
}
