/*
 * Draws a rendered view's colour and depth as one textured quad, with the shader chosen by a
 * three-bit mask of the effects that are on. That mask writes the defines that switch parts of the
 * fragment source and also indexes the cache of linked programs, so the source and its slot stay
 * in step. Draw finds or builds the program, then binds both textures and sets the uniforms anew
 * on each call.
 */
#include "platform/window/GlScreenEffects.h"

#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/window/GlMeshes.h"
#include "platform/window/GlTarget.h"

namespace platform {
namespace {

// Lens distortion bends the lookup about the centre; chromatic aberration samples red and blue
// apart, more towards the edges; depth of field blurs by the distance from the focus plane.
constexpr const char* kEffectsFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform float uLens;
uniform float uAberration;
uniform sampler2D uDepth;
uniform float uFocus;
uniform float uNear;
uniform float uFar;
uniform vec2 uTexel;
out vec4 fragColor;
#if DEPTH_OF_FIELD
float Distance(vec2 uv) {
  float z = texture(uDepth, uv).r * 2.0 - 1.0;
  return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}
#endif
vec3 Sample(vec2 uv) {
#if DEPTH_OF_FIELD
  if (uFocus <= 0.0) return texture(uColor, uv).rgb;
  float blur = clamp(abs(Distance(uv) - uFocus) / uFocus, 0.0, 1.0) * 4.0;
  vec3 sum = vec3(0.0);
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) sum += texture(uColor, uv + vec2(x, y) * uTexel * blur).rgb;
  return sum / 9.0;
#else
  return texture(uColor, uv).rgb;
#endif
}
void main() {
  vec2 d = vUv - 0.5;
#if LENS
  vec2 uv = 0.5 + d * (1.0 - uLens * 2.0 * dot(d, d));
#else
  vec2 uv = vUv;
#endif
#if ABERRATION
  vec2 shift = d * uAberration;
  fragColor = vec4(Sample(uv + shift).r, Sample(uv).g, Sample(uv - shift).b, 1.0);
#else
  fragColor = vec4(Sample(uv), 1.0);
#endif
}
)";

// How far red and blue part at the picture's edge, as a share of its size.
constexpr float kAberrationShift = 0.04f;

// Powers of two, so that they combine by OR into 0 to 7, one index for each of the eight slots in
// variants_; a fourth effect would need sixteen.
enum EffectBit : unsigned { kAberration = 1, kLens = 2, kDepthOfField = 4 };

unsigned BitsOf(const ViewEffects& effects) {
  return (effects.chromaticAberration ? kAberration : 0u) | (effects.lensDistortion ? kLens : 0u) |
         (effects.depthOfField ? kDepthOfField : 0u);
}

std::string FragmentOf(unsigned bits) {
  // Each switch is defined even when off, since GLSL rejects an undefined name in #if. Bits of 2
  // give ABERRATION 0, LENS 1, DEPTH_OF_FIELD 0.
  const auto define = [&](const char* name, unsigned bit) {
    return std::string("#define ") + name + ((bits & bit) ? " 1\n" : " 0\n");
  };
  return "#version 330 core\n" + define("ABERRATION", kAberration) + define("LENS", kLens) +
         define("DEPTH_OF_FIELD", kDepthOfField) + kEffectsFragment;
}

}  // namespace

// A program and its uniforms' locations; those it does not use are -1, which GL ignores.
struct GlScreenEffects::Variant {
  explicit Variant(unsigned bits)
      : program(kFullScreenVertex, FragmentOf(bits)),
        color(program.Uniform("uColor")),
        depth(program.Uniform("uDepth")),
        lens(program.Uniform("uLens")),
        aberration(program.Uniform("uAberration")),
        focus(program.Uniform("uFocus")),
        nearClip(program.Uniform("uNear")),
        farClip(program.Uniform("uFar")),
        texel(program.Uniform("uTexel")) {}

  // Must stay ahead of the locations: members are initialised in declaration order, and these are
  // queried from it.
  GlProgram program;
  GLint color, depth, lens, aberration, focus, nearClip, farClip, texel;
};

// Defined here, where Variant is complete, as unique_ptr must be able to delete it.
GlScreenEffects::GlScreenEffects() = default;
GlScreenEffects::~GlScreenEffects() = default;

bool GlScreenEffects::AnyOn(const ViewEffects& effects) { return BitsOf(effects) != 0; }

GlScreenEffects::Variant& GlScreenEffects::VariantOf(const ViewDraw& view) {
  const unsigned bits = BitsOf(view.effects);
  // A reference to the slot, so the assignment below fills the cache.
  std::unique_ptr<Variant>& variant = variants_[bits];
  if (!variant) variant = std::make_unique<Variant>(bits);
  return *variant;
}

void GlScreenEffects::Draw(const ViewDraw& view, const GlTarget& scene, const GpuMesh& quad, int width, int height) {
  const Variant& v = VariantOf(view);
  v.program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.Color());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, scene.Depth());
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(v.color, 0);
  glUniform1i(v.depth, 1);
  glUniform1f(v.lens, view.effects.lensIntensity);
  // At the picture's edge d is 0.5, so red and blue move 0.02 each way, 0.04 apart.
  glUniform1f(v.aberration, kAberrationShift);
  // Zero or less turns the blur off in the shader. With focus at 10, a surface at 15 gets 0.5 * 4
  // = 2 texels between samples.
  glUniform1f(v.focus, view.effects.focusDistance);
  glUniform1f(v.nearClip, view.nearClip);
  glUniform1f(v.farClip, view.farClip);
  glUniform2f(v.texel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  glBindVertexArray(quad.vertexArray);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace platform
