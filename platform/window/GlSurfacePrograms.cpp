#include "platform/window/GlSurfacePrograms.h"

#include <algorithm>
#include <string>

#include "platform/render/RenderFrame.h"

namespace platform {
namespace {

// The fog is reckoned at the vertices, as fixed-function fog was: across a face it changes slowly
// enough that the interpolated value stays within a few levels of the exact one, except on a
// large face right before the eye, whose middle lies much nearer than its corners and comes out a
// few hundredths foggier. Normals are made unit at the vertices too: a face of a box or a plane
// has one normal, and across a model's small triangles the interpolated one stays within a percent
// of unit length.
constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform float uUvPerUnit;
uniform vec3 uEye;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vClearOfFog;
// The size of the face a vertex lies on, for faces across the model's own axes.
vec2 FaceSize() {
  vec3 size = vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
  vec3 across = abs(aNormal);
  return across.x > 0.5 ? size.zy : (across.y > 0.5 ? size.xz : size.xy);
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(transpose(inverse(mat3(uModel))) * aNormal);
  vUv = aUv * mix(vec2(1.0), FaceSize(), uUvPerUnit);
  vClearOfFog = exp(-uFogDensity * length(uEye - world.xyz));
  gl_Position = uViewProjection * world;
}
)";

// Lights: position (w: one over the range), unit direction (w: cosine of the half cone), colour
// times intensity (w: range). Falloff reaches 0 at the range, reckoned without a division; the way
// to a light is never normalised, its products are scaled by one over the distance. A face seen
// from behind (a plane from below, the inside of an open model) is lit on the side the eye sees.
// An emissive surface is drawn at its colour whatever the lights and the fog, so a lamp stays the
// brightest thing in a murky room. LIGHTS, TEXTURED and EMISSIVE, defined before this text, add
// each light by its constant index and say whether the surface has a texture and is emissive.
constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vClearOfFog;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
vec3 Lit(int i, vec3 n, bool spot) {
  vec3 toLight = uLightPosition[i].xyz - vWorld;
  float d2 = dot(toLight, toLight);
  float inverseD = inversesqrt(max(d2, 1e-8));
  float falloff = max(1.0 - d2 * inverseD * uLightPosition[i].w, 0.0);
  falloff *= falloff;
  if (spot) {
    float c = uLightDirection[i].w;
    falloff *= smoothstep(c, min(c + 0.05, 1.0), -dot(toLight, uLightDirection[i].xyz) * inverseD);
  }
  return uLightColor[i].rgb * (falloff * max(dot(n, toLight) * inverseD, 0.0));
}
void main() {
#if TEXTURED
  vec4 base = uColor * texture(uTexture, vUv);
#else
  vec4 base = uColor;
#endif
#if EMISSIVE
  fragColor = base;
#else
  vec3 n = gl_FrontFacing ? vNormal : -vNormal;
  vec3 light = uAmbient;
  LIGHTS
  fragColor = vec4(mix(uFogColor, base.rgb * light, vClearOfFog), base.a);
#endif
}
)";

// The count in the low four bits, above them a bit for each light that is a spot, above those
// whether the surface has a texture and whether it is emissive. An emissive surface takes no light.
constexpr unsigned kSpotShift = 4;
constexpr unsigned kTextured = 1u << (kSpotShift + GlSurfacePrograms::kMaxLights);
constexpr unsigned kEmissive = kTextured << 1;

unsigned ArrangementOf(std::span<const LightDraw> lights, bool textured, bool emissive) {
  const auto count =
      emissive ? 0u : static_cast<unsigned>(std::min<std::size_t>(lights.size(), GlSurfacePrograms::kMaxLights));
  unsigned arrangement = count | (textured ? kTextured : 0u) | (emissive ? kEmissive : 0u);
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
  return "#version 330 core\n#define LIGHTS" + lights + "\n#define TEXTURED " + ((arrangement & kTextured) ? "1" : "0") +
         "\n#define EMISSIVE " + ((arrangement & kEmissive) ? "1" : "0") + "\n" +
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

const GlSurfacePrograms::Program& GlSurfacePrograms::Use(std::span<const LightDraw> lights, bool textured,
                                                         bool emissive) {
  const unsigned arrangement = ArrangementOf(lights, textured, emissive);
  std::unique_ptr<Linked>& linked = programs_[arrangement];
  if (!linked) linked = std::make_unique<Linked>(arrangement);
  linked->program.Use();
  return linked->at;
}

}  // namespace platform
