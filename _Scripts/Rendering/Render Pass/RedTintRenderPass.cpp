/*
 * Records two full-screen copies into a pooled command buffer, from the camera's colour target to
 * a temporary texture and back. Configure must have allocated that texture before Execute uses its
 * handle, and Dispose gives it back to the pipeline. The descriptor carries the size and format
 * between these steps.
 */
#include "Rendering/Render Pass/RedTintRenderPass.h"

#include "platform/core/Engine.h"
#include "platform/render/CameraRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderingData.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureSampling.h"

RedTintRenderPass::RedTintRenderPass(platform::Material* material)
    : _pipeline(platform::Engine::Current().System<platform::RenderPipeline>()), _material(material) {
  // The screen size is only a starting value: Configure overwrites width and height before the
  // texture is allocated. Format and depth bits set here stay for the life of the pass.
  _textureDescriptor.width = platform::Screen::Width();
  _textureDescriptor.height = platform::Screen::Height();
  _textureDescriptor.format = platform::TextureFormat::Rgba8;
  _textureDescriptor.depthBits = 0;
}

void RedTintRenderPass::Configure(const platform::TextureDescriptor& cameraTarget) {
  _textureDescriptor.width = cameraTarget.width;
  _textureDescriptor.height = cameraTarget.height;
  platform::TextureSampling sampling;
  sampling.filter = platform::FilterMode::Point;
  sampling.wrap = platform::WrapMode::Repeat;
  sampling.shadowMap = false;
  sampling.anisoLevel = 1;
  sampling.mipMapBias = 0.0f;
  sampling.name = "";
  // A 1280 by 720 camera target gives a 1280 by 720 temporary, whatever the screen size.
  _pipeline.Textures().ReAllocateIfNeeded(_textureHandle, _textureDescriptor, sampling);
}

void RedTintRenderPass::Execute(platform::RenderContext& context, const platform::RenderingData& data) {
  platform::CommandBufferPool& pool = _pipeline.CommandBuffers();
  platform::CommandBuffer& buffer = pool.Get();
  const platform::RenderTarget source = data.renderer->CameraColorTarget();
  const platform::RenderTarget temporary = platform::RenderTarget::Temporary(_textureHandle);
  // The detour is needed because a copy cannot reliably read and write the same target.
  buffer.FullScreenCopy(source, temporary, _material.Get(), 0);
  buffer.FullScreenCopy(temporary, source, _material.Get(), 1);
  context.ExecuteCommandBuffer(buffer);
  // Returned only after the context has been given the commands, since the pool may hand the
  // buffer out again.
  pool.Release(buffer);
}

void RedTintRenderPass::Dispose() {
  // Covers a pass that was created but never configured, which has no texture to release.
  if (_textureHandle.IsSet()) _pipeline.Textures().Release(_textureHandle);
}
