#include "platform/window/GlSceneRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(uModel))) * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Lights: position (w: 1 for a spot), direction (w: cosine of the half cone), colour times
// intensity (w: range). Falloff reaches 0 at the range.
constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    float falloff = clamp(1.0 - d / uLightColor[i].w, 0.0, 1.0);
    falloff *= falloff;
    if (uLightPosition[i].w > 0.5) {
      float c = uLightDirection[i].w;
      falloff *= smoothstep(c, min(c + 0.05, 1.0), dot(-l, normalize(uLightDirection[i].xyz)));
    }
    light += uLightColor[i].rgb * falloff * max(dot(n, l), 0.0);
  }
  vec3 lit = base.rgb * light;
  float keep = exp(-uFogDensity * length(uEye - vWorld));
  fragColor = vec4(mix(uFogColor, lit, keep), base.a);
}
)";

constexpr const char* kComposeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Lens distortion bends the lookup about the centre; chromatic aberration samples red and blue
// apart, more towards the edges; depth of field blurs by the distance from the focus plane.
constexpr const char* kComposeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform float uLens;
uniform float uAberration;
uniform float uFocus;
uniform float uNear;
uniform float uFar;
uniform vec2 uTexel;
out vec4 fragColor;
float Distance(vec2 uv) {
  float z = texture(uDepth, uv).r * 2.0 - 1.0;
  return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}
vec3 Sample(vec2 uv) {
  if (uFocus <= 0.0) return texture(uColor, uv).rgb;
  float blur = clamp(abs(Distance(uv) - uFocus) / uFocus, 0.0, 1.0) * 4.0;
  vec3 sum = vec3(0.0);
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) sum += texture(uColor, uv + vec2(x, y) * uTexel * blur).rgb;
  return sum / 9.0;
}
void main() {
  vec2 d = vUv - 0.5;
  vec2 uv = 0.5 + d * (1.0 - uLens * 2.0 * dot(d, d));
  vec2 shift = d * uAberration;
  fragColor = vec4(Sample(uv + shift).r, Sample(uv).g, Sample(uv - shift).b, 1.0);
}
)";

// How far red and blue part at the picture's edge, as a share of its size.
constexpr float kAberrationShift = 0.04f;

}  // namespace

GlSceneRenderer::GlSceneRenderer()
    : surface_(std::make_unique<GlProgram>(kSurfaceVertex, kSurfaceFragment)),
      compose_(std::make_unique<GlProgram>(kComposeVertex, kComposeFragment)) {}

void GlSceneRenderer::Draw(const RenderFrame& frame, unsigned screen, int width, int height) {
  drawCalls_ = 0;
  const ViewDraw* screenView = nullptr;
  for (const ViewDraw& view : frame.Views()) {
    if (!view.target) {
      screenView = &view;
      continue;
    }
    textures_.TargetOf(*view.target).Bind(view.target->Width(), view.target->Height());
    DrawView(frame, view);
  }
  if (screenView) {
    sceneTarget_.Bind(width, height);
    DrawView(frame, *screenView);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  if (screenView) {
    Compose(*screenView, screen, width, height);
  } else {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void GlSceneRenderer::DrawView(const RenderFrame& frame, const ViewDraw& view) {
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  surface_->Use();
  const Matrix4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(surface_->Uniform("uEye"), 1, glm::value_ptr(view.position));
  glUniform3fv(surface_->Uniform("uAmbient"), 1, glm::value_ptr(Vector3(frame.Ambient())));
  glUniform3fv(surface_->Uniform("uFogColor"), 1, glm::value_ptr(Vector3(frame.FogColor())));
  glUniform1f(surface_->Uniform("uFogDensity"), frame.FogDensity());
  glUniform1i(surface_->Uniform("uTexture"), 0);
  UploadLights(frame, view);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawMeshes(frame, false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshes(frame, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlSceneRenderer::UploadLights(const RenderFrame& frame, const ViewDraw&) {
  Vector4 positions[kMaxLights], directions[kMaxLights], colors[kMaxLights];
  int count = 0;
  for (const LightDraw& light : frame.Lights()) {
    if (count == kMaxLights) break;
    positions[count] = Vector4(light.position, light.kind == LightKind::Spot ? 1.0f : 0.0f);
    directions[count] = Vector4(light.direction, light.cosHalfAngle);
    colors[count] = Vector4(Vector3(light.color) * light.intensity, light.range);
    ++count;
  }
  glUniform1i(surface_->Uniform("uLightCount"), count);
  glUniform4fv(surface_->Uniform("uLightPosition"), count, glm::value_ptr(positions[0]));
  glUniform4fv(surface_->Uniform("uLightDirection"), count, glm::value_ptr(directions[0]));
  glUniform4fv(surface_->Uniform("uLightColor"), count, glm::value_ptr(colors[0]));
}

void GlSceneRenderer::DrawMeshes(const RenderFrame& frame, bool seeThrough) {
  const GLint model = surface_->Uniform("uModel");
  const GLint color = surface_->Uniform("uColor");
  glActiveTexture(GL_TEXTURE0);
  for (const MeshDraw& draw : frame.Meshes()) {
    const GpuMesh* mesh = meshes_.Find(*draw.mesh);
    if (!mesh) continue;
    bool placed = false;
    for (std::size_t part = 0; part < mesh->parts.size(); ++part) {
      const Material* material = draw.materials->MaterialAt(part);
      const Color tint = material ? material->GetColor() : Color(1.0f, 0.0f, 1.0f, 1.0f);
      if ((tint.a < 1.0f) != seeThrough) continue;
      if (!placed) {
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glBindVertexArray(mesh->vertexArray);
        placed = true;
      }
      GLuint texture = textures_.White();
      if (material && material->GetRenderTexture()) texture = textures_.ColorOf(*material->GetRenderTexture());
      else if (material) texture = textures_.Of(material->Texture());
      glBindTexture(GL_TEXTURE_2D, texture);
      glUniform4fv(color, 1, glm::value_ptr(tint));
      const MeshPart& p = mesh->parts[part];
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(p.firstIndex) * sizeof(std::uint32_t)));
      ++drawCalls_;
    }
  }
  glBindVertexArray(0);
}

void GlSceneRenderer::Compose(const ViewDraw& view, unsigned, int width, int height) {
  compose_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTarget_.Color());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sceneTarget_.Depth());
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(compose_->Uniform("uColor"), 0);
  glUniform1i(compose_->Uniform("uDepth"), 1);
  glUniform1f(compose_->Uniform("uLens"), view.effects.lensDistortion ? view.effects.lensIntensity : 0.0f);
  glUniform1f(compose_->Uniform("uAberration"), view.effects.chromaticAberration ? kAberrationShift : 0.0f);
  glUniform1f(compose_->Uniform("uFocus"), view.effects.depthOfField ? view.effects.focusDistance : 0.0f);
  glUniform1f(compose_->Uniform("uNear"), view.nearClip);
  glUniform1f(compose_->Uniform("uFar"), view.farClip);
  glUniform2f(compose_->Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  const GpuMesh& quad = meshes_.Quad();
  glBindVertexArray(quad.vertexArray);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  glBindVertexArray(0);
}

}  // namespace platform
