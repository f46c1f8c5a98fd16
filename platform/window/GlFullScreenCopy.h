#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "platform/window/GlProgram.h"

namespace platform {

class GlTarget;
class RenderAssets;
struct GpuMesh;
struct MaterialDraw;

// Draws a texture over the whole of a target through a pass of a material. The standard shader's
// pass 0 and the "RedTint" shader's pass 0 tint the picture by the material's colour; the
// "RedTint" shader's pass 1 copies it unchanged. A pass a material does not have is logged once
// and copies nothing.
class GlFullScreenCopy {
 public:
  GlFullScreenCopy();

  // False when nothing was drawn (no material, or no such pass).
  // The material's name for the log comes from `assets`.
  bool Copy(unsigned sourceTexture, GlTarget& destination, const MaterialDraw& material, int pass, const GpuMesh& quad,
            const RenderAssets& assets);

 private:
  std::unique_ptr<GlProgram> program_;
  GLint source_;
  GLint tint_;
  std::set<std::pair<std::uint64_t, int>> reported_;
};

}  // namespace platform
