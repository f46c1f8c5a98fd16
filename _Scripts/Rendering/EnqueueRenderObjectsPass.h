#pragma once

#include <memory>

#include "platform/core/Script.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderObjectsPass.h"
#include "platform/render/RenderObjectsSettings.h"

namespace platform {
class RenderContext;
}

// While enabled, draws the objects its settings choose again for the target camera. The pass is
// built from the settings at the enable; later changes wait for the next enable.
class EnqueueRenderObjectsPass : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnBeginCameraRendering(platform::RenderContext& context, platform::Camera& camera);

  platform::RenderObjectsSettings _settings;
  platform::Ref<platform::Camera> _targetCamera;
  std::unique_ptr<platform::RenderObjectsPass> _renderObjectsPass;
};
