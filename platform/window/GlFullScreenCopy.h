#pragma once

#include <memory>
#include <set>
#include <utility>

#include "platform/window/GlProgram.h"

namespace platform {

class Material;
class GlTarget;
struct GpuMesh;

// Draws a texture over the whole of a target through a pass of a material. The standard shader's
// pass 0 and the "RedTint" shader's pass 0 tint the picture by the material's colour; the
// "RedTint" shader's pass 1 copies it unchanged. A pass a material does not have is logged once
// and copies nothing.
class GlFullScreenCopy {
 public:
  GlFullScreenCopy();

  // False when nothing was drawn (no material, or no such pass).
  bool Copy(unsigned sourceTexture, GlTarget& destination, const Material* material, int pass, const GpuMesh& quad);

 private:
  std::unique_ptr<GlProgram> program_;
  std::set<std::pair<const Material*, int>> reported_;
};

}  // namespace platform
