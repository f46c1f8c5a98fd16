/*
 * Draws one texture over a whole target, multiplied by a tint that the material and pass number
 * decide. Copy leaves its program current, the destination bound and depth, blending and stencil
 * off, so the caller must set up its own state again afterwards.
 */
#include "platform/window/GlFullScreenCopy.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/render/RenderFrame.h"
#include "platform/window/GlMeshes.h"
#include "platform/window/GlTarget.h"

namespace platform {
namespace {

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv) * uTint; }
)";

std::optional<Color> TintOf(const MaterialDraw& material, int pass) {
  if (pass == 0) return material.color;
  if (pass == 1 && material.shader == MaterialShader::RedTint) return Color(1.0f);
  return std::nullopt;
}

}  // namespace

// The uniform locations are asked of program_, so program_ must stay declared before them in the
// class.
GlFullScreenCopy::GlFullScreenCopy()
    : program_(std::make_unique<GlProgram>(kFullScreenVertex, kFragment)),
      source_(program_->Uniform("uSource")),
      tint_(program_->Uniform("uTint")) {}

// The source must not be the destination's own texture, as GL leaves reading and writing the same
// one undefined.
bool GlFullScreenCopy::Copy(unsigned sourceTexture, GlTarget& destination, const MaterialDraw& material, int pass,
                            const GpuMesh& quad, const RenderAssets& assets) {
  if (!material.IsSet()) return false;
  const std::optional<Color> tint = TintOf(material, pass);
  if (!tint) {
    if (reported_.insert({RenderAssets::Key(material.id), pass}).second) {
      Log::Error("Material '" + assets.MaterialName(material.id) + "' has no pass " + std::to_string(pass) + "; the copy is left out.");
    }
    return false;
  }
  destination.Bind(destination.Width(), destination.Height());
  glDisable(GL_DEPTH_TEST);
  // With blending off the source's alpha is written as it is, and nothing of the destination's old
  // picture remains.
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  program_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  glUniform1i(source_, 0);
  glUniform4f(tint_, tint->r, tint->g, tint->b, tint->a);
  glBindVertexArray(quad.vertexArray);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  return true;
}

}  // namespace platform
