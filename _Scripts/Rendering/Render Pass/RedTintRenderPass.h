#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPass.h"
#include "platform/render/TextureDescriptor.h"
#include "platform/render/TextureHandle.h"

namespace platform {
class RenderPipeline;
}

// Tints a camera's whole picture red: copies it into a temporary texture through pass 0 of the
// tint material and back through pass 1. The temporary texture follows the camera target's size.
class RedTintRenderPass final : public platform::RenderPass {
 public:
  explicit RedTintRenderPass(platform::Material* material);

  void Configure(const platform::TextureDescriptor& cameraTarget) override;
  void Execute(platform::RenderContext& context, const platform::RenderingData& data) override;

  // Releases the temporary texture.
  void Dispose();

 private:
  platform::RenderPipeline& _pipeline;
  platform::Ref<platform::Material> _material;
  platform::TextureDescriptor _textureDescriptor;
  platform::TextureHandle _textureHandle;
};
