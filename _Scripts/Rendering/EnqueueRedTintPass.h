#pragma once

#include <memory>

#include "Rendering/Render Pass/RedTintRenderPass.h"
#include "platform/core/Script.h"
#include "platform/render/Camera.h"

namespace platform {
class RenderContext;
}

// While enabled, tints the target camera's picture red, from the first frame it draws after the
// enable. Every enable makes a new pass with the material named at that moment.
class EnqueueRedTintPass : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnBeginCameraRendering(platform::RenderContext& context, platform::Camera& camera);

  platform::Ref<platform::Material> _redTintMaterial;
  platform::Ref<platform::Camera> _targetCamera;
  std::unique_ptr<RedTintRenderPass> _renderPass;
};
