#pragma once

#include <cstddef>
#include <memory>

#include "platform/window/GlMeshes.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlTarget.h"
#include "platform/window/GlTextures.h"

namespace platform {

class RenderFrame;
struct ViewDraw;

// The forward renderer: draws a gathered frame's views, those into textures first, then the
// screen's view into an off-screen target and from there onto the bound screen through the
// view's screen effects, as one full-screen pass. Opaque surfaces first, see-through ones after.
class GlSceneRenderer {
 public:
  // At most this many lights light a surface; further ones are left out, in gathering order.
  static constexpr int kMaxLights = 8;

  GlSceneRenderer();

  // Draws onto framebuffer `screen` of this size; a frame without a screen view clears it to black.
  void Draw(const RenderFrame& frame, unsigned screen, int width, int height);
  // Draw calls issued by the latest Draw.
  std::size_t DrawCalls() const { return drawCalls_; }
  GlTextures& Textures() { return textures_; }
  GlMeshes& Meshes() { return meshes_; }

 private:
  void DrawView(const RenderFrame& frame, const ViewDraw& view);
  void DrawMeshes(const RenderFrame& frame, bool seeThrough);
  void UploadLights(const RenderFrame& frame, const ViewDraw& view);
  void Compose(const ViewDraw& view, unsigned screen, int width, int height);

  GlMeshes meshes_;
  GlTextures textures_;
  GlTarget sceneTarget_;
  std::unique_ptr<GlProgram> surface_;
  std::unique_ptr<GlProgram> compose_;
  std::size_t drawCalls_ = 0;
};

}  // namespace platform
