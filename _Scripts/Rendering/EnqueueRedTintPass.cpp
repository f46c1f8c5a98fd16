/*
 * Builds the tint pass on enable and hands it to the target camera's renderer whenever the
 * pipeline announces that camera. Disabling ends the announcements first and then frees the pass's
 * texture.
 */
#include "Rendering/EnqueueRedTintPass.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<EnqueueRedTintPass> registration("EnqueueRedTintPass");

void EnqueueRedTintPass::DeclareFields(platform::FieldVisitor& f) {
  platform::Script::DeclareFields(f);
  f("_redTintMaterial", _redTintMaterial);
  f("_targetCamera", _targetCamera);
}

void EnqueueRedTintPass::OnEnabled() {
  _renderPass = std::make_unique<RedTintRenderPass>(_redTintMaterial.Get());
  Owner().EngineRef().System<platform::RenderPipeline>().BeginCameraRendering.Subscribe(
      this, &EnqueueRedTintPass::OnBeginCameraRendering);
}

void EnqueueRedTintPass::OnDisabled() {
  Owner().EngineRef().System<platform::RenderPipeline>().BeginCameraRendering.Unsubscribe(
      this, &EnqueueRedTintPass::OnBeginCameraRendering);
  // Only the texture goes here; the pass object stays until the next enable replaces it.
  if (_renderPass) _renderPass->Dispose();
}

void EnqueueRedTintPass::OnBeginCameraRendering(platform::RenderContext&, platform::Camera& camera) {
  // Compared by address, so another camera with equal settings is not tinted.
  if (&camera != _targetCamera.Get()) return;
  camera.PipelineRenderer().EnqueuePass(*_renderPass);
}
