#include "platform/window/GlSurfacePrograms.h"

#include <algorithm>
#include <string>

#include "platform/render/RenderFrame.h"

namespace platform {
namespace {

constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform float uUvPerUnit;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// The size of the face a vertex lies on, for faces across the model's own axes.
vec2 FaceSize() {
  vec3 size = vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
  vec3 across = abs(aNormal);
  return across.x > 0.5 ? size.zy : (across.y > 0.5 ? size.xz : size.xy);
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(uModel))) * aNormal;
  vUv = aUv * mix(vec2(1.0), FaceSize(), uUvPerUnit);
  gl_Position = uViewProjection * world;
}
)";

// Lights: position (w: one over the range), direction (w: cosine of the half cone), colour times
// intensity (w: range). Falloff reaches 0 at the range, reckoned without a division. An emissive
// surface takes its colour as its light and shines through the fog, so a lamp stays the brightest
// thing in a murky room. LIGHTS and TEXTURED, defined before this text, add each light by its
// constant index and say whether the surface has a texture.
constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uEmissive;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
vec3 Lit(int i, vec3 n, bool spot) {
  vec3 toLight = uLightPosition[i].xyz - vWorld;
  float d2 = dot(toLight, toLight);
  float inverseD = inversesqrt(max(d2, 1e-8));
  vec3 l = toLight * inverseD;
  float falloff = clamp(1.0 - d2 * inverseD * uLightPosition[i].w, 0.0, 1.0);
  falloff *= falloff;
  if (spot) {
    float c = uLightDirection[i].w;
    falloff *= smoothstep(c, min(c + 0.05, 1.0), dot(-l, normalize(uLightDirection[i].xyz)));
  }
  return uLightColor[i].rgb * falloff * max(dot(n, l), 0.0);
}
void main() {
#if TEXTURED
  vec4 base = uColor * texture(uTexture, vUv);
#else
  vec4 base = uColor;
#endif
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
  LIGHTS
  vec3 lit = base.rgb * mix(light, vec3(1.0), uEmissive);
  float keep = mix(exp(-uFogDensity * length(toEye)), 1.0, uEmissive);
  fragColor = vec4(mix(uFogColor, lit, keep), base.a);
}
)";

// The count in the low four bits, above them a bit for each light that is a spot, above those
// whether the surface has a texture.
constexpr unsigned kSpotShift = 4;
constexpr unsigned kTextured = 1u << (kSpotShift + GlSurfacePrograms::kMaxLights);

unsigned ArrangementOf(std::span<const LightDraw> lights, bool textured) {
  const auto count = static_cast<unsigned>(std::min<std::size_t>(lights.size(), GlSurfacePrograms::kMaxLights));
  unsigned arrangement = count | (textured ? kTextured : 0u);
  for (unsigned i = 0; i < count; ++i) {
    if (lights[i].kind == LightKind::Spot) arrangement |= 1u << (kSpotShift + i);
  }
  return arrangement;
}

std::string FragmentOf(unsigned arrangement) {
  std::string lights;
  for (unsigned i = 0; i < (arrangement & ((1u << kSpotShift) - 1)); ++i) {
    const bool spot = (arrangement >> (kSpotShift + i)) & 1u;
    lights += " light += Lit(" + std::to_string(i) + ", n, " + (spot ? "true" : "false") + ");";
  }
  return "#version 330 core\n#define LIGHTS" + lights + "\n#define TEXTURED " + ((arrangement & kTextured) ? "1" : "0") + "\n" +
         kSurfaceFragment;
}

}  // namespace

struct GlSurfacePrograms::Linked {
  explicit Linked(unsigned arrangement) : program(kSurfaceVertex, FragmentOf(arrangement)), at(program) {}
  GlProgram program;
  Program at;
};

GlSurfacePrograms::Program::Program(const GlProgram& linked)
    : model(linked.Uniform("uModel")),
      viewProjection(linked.Uniform("uViewProjection")),
      uvPerUnit(linked.Uniform("uUvPerUnit")),
      color(linked.Uniform("uColor")),
      emissive(linked.Uniform("uEmissive")),
      texture(linked.Uniform("uTexture")),
      ambient(linked.Uniform("uAmbient")),
      fogColor(linked.Uniform("uFogColor")),
      fogDensity(linked.Uniform("uFogDensity")),
      eye(linked.Uniform("uEye")),
      lightPosition(linked.Uniform("uLightPosition")),
      lightDirection(linked.Uniform("uLightDirection")),
      lightColor(linked.Uniform("uLightColor")) {}

GlSurfacePrograms::GlSurfacePrograms() = default;
GlSurfacePrograms::~GlSurfacePrograms() = default;

const GlSurfacePrograms::Program& GlSurfacePrograms::Use(std::span<const LightDraw> lights, bool textured) {
  const unsigned arrangement = ArrangementOf(lights, textured);
  std::unique_ptr<Linked>& linked = programs_[arrangement];
  if (!linked) linked = std::make_unique<Linked>(arrangement);
  linked->program.Use();
  return linked->at;
}

}  // namespace platform
