/*
 * Turns a RenderFrame into OpenGL draws: views into textures first, the screen's view last. The
 * screen's view goes straight to the screen or, when effects or copies have to read it, into
 * sceneTarget_ and from there through the effects pass. Within a view, DrawView draws opaque and
 * then transparent surfaces and runs the recorded commands at their timings; DrawMesh draws every
 * surface, with lights from LightsReaching and a program from UseSurface. The current program,
 * matrices and lights live in members, so BeginSurfaces must run at the start of each view and
 * again after a full-screen copy.
 */
#include "platform/window/GlSceneRenderer.h"

#include <algorithm>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TemporaryTextures.h"

namespace platform {
namespace {

// The name of the standard surface shader's one pass, as pass filters name it.
constexpr const char* kSurfacePassName = "Forward";

// A value outside the enumeration falls through to GL_ALWAYS, which lets the surface be drawn.
GLenum GlCompare(CompareFunction f) {
  switch (f) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

// The saturating kinds stop at the ends and the wrapping ones go round: in an 8-bit stencil, 255
// plus one stays 255 or becomes 0. An unknown value changes nothing.
GLenum GlStencilOp(StencilOperation op) {
  switch (op) {
    case StencilOperation::Keep: return GL_KEEP;
    case StencilOperation::Zero: return GL_ZERO;
    case StencilOperation::Replace: return GL_REPLACE;
    case StencilOperation::IncrementSaturate: return GL_INCR;
    case StencilOperation::DecrementSaturate: return GL_DECR;
    case StencilOperation::Invert: return GL_INVERT;
    case StencilOperation::IncrementWrap: return GL_INCR_WRAP;
    case StencilOperation::DecrementWrap: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

// The view's projection with another opening angle, its view moved by an offset in its own space.
Matrix4 CustomViewProjection(const ViewDraw& view, const CustomCameraSettings& camera) {
  // In a perspective matrix these two entries differ only by the aspect ratio, so dividing them
  // gives it back: at 90 degrees and 16:9 they are 1 and 0.5625, and 1 / 0.5625 is about 1.78.
  const float aspect = view.projection[1][1] / view.projection[0][0];
  const Matrix4 projection =
      glm::perspectiveLH_NO(glm::radians(std::clamp(camera.cameraFieldOfView, 1.0f, 179.0f)), aspect, view.nearClip, view.farClip);
  // Read from the right: into view space, shifted by the offset, then projected. Moving the camera
  // by +1 in z brings a point at depth 5 to depth 4, hence the minus sign.
  return projection * glm::translate(Matrix4(1.0f), -camera.offset) * view.view;
}

}  // namespace

GlSceneRenderer::GlSceneRenderer() = default;

void GlSceneRenderer::Draw(const RenderFrame& frame, const TemporaryTextures& temporaries, unsigned screen, int width,
                           int height) {
  drawCalls_ = 0;
  // Comes before any drawing, since the views look meshes up by ids that belong to one set of
  // assets.
  FollowAssets(frame.Assets());
  // Kept as a bare pointer for CopyFullScreen, and meant for use during this call only.
  temporaries_ = &temporaries;
  temporaryTargets_.Sync(temporaries);
  const ViewDraw* screenView = nullptr;
  for (const ViewDraw& view : frame.Views()) {
    // Index 0 stands for the screen. Its view waits until the others are done, so that it can show
    // their textures whatever the order in the frame; if several views have index 0, the last is
    // the one drawn.
    if (view.target.index == 0) {
      screenView = &view;
      continue;
    }
    GlTarget& target = textures_.TargetOf(view.target);
    target.Bind(view.targetWidth, view.targetHeight);
    DrawView(frame, view, target);
  }
  const bool throughPicture = screenView && NeedsItsPicture(frame, *screenView);
  if (throughPicture) {
    sceneTarget_.Bind(width, height);
    DrawView(frame, *screenView, sceneTarget_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  if (screenView && !throughPicture) {
    DrawStraightOnScreen(frame, *screenView);
  } else if (throughPicture) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // No clear is needed first, because the quad covers the whole screen.
    screenEffects_.Draw(*screenView, sceneTarget_, meshes_.Quad(), width, height);
    ++drawCalls_;
  } else {
    // Without a view for the screen it is still cleared to black, so the canvas is not painted
    // over an old picture.
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

// Screen effects and full-screen copies read the view's picture, so it is drawn off screen first.
bool GlSceneRenderer::NeedsItsPicture(const RenderFrame& frame, const ViewDraw& view) const {
  if (GlScreenEffects::AnyOn(view.effects)) return true;
  const auto commands = std::span(frame.Commands()).subspan(view.firstCommand, view.commandCount);
  // DrawStraightOnScreen relies on this test: a copy run there would bind the off-screen target
  // and the rest of the view would miss the screen.
  return std::ranges::any_of(commands, [](const DrawCommand& c) { return c.kind == RenderCommand::Kind::FullScreenCopy; });
}

// Opaque, as the effects pass leaves the picture: the alpha cleared to 1 stays so under
// see-through surfaces. The view copies nothing, so the off-screen target is never read.
void GlSceneRenderer::DrawStraightOnScreen(const RenderFrame& frame, const ViewDraw& view) {
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  DrawView(frame, view, sceneTarget_);
  // The mask also governs later clears and the canvas, so it must be opened again.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

// The serial tells one set of assets from another. Ids may mean other names in a new set, so what
// was cached by id is dropped; the uploaded meshes are kept by name and stay.
void GlSceneRenderer::FollowAssets(const RenderAssets& assets) {
  if (assets.Serial() == assetsSerial_) return;
  assetsSerial_ = assets.Serial();
  meshesById_.clear();
  surfacePassId_.reset();
}

const GpuMesh* GlSceneRenderer::MeshOf(std::uint32_t id, const RenderAssets& assets) {
  if (id >= meshesById_.size()) meshesById_.resize(id + 1);
  // Three states: empty for an id not asked yet, null for a name that gives no mesh, or the mesh.
  // A failed name is therefore not looked up again. The pointers stay good because GlMeshes never
  // removes an entry.
  std::optional<const GpuMesh*>& mesh = meshesById_[id];
  if (!mesh) mesh = meshes_.Find(assets.Name(id));
  return *mesh;
}

// No pass names draw with every pass.
bool GlSceneRenderer::NamesSurfacePass(const RenderFrame& frame, const ObjectsDraw& objects) {
  if (objects.passNameCount == 0) return true;
  // Looked up when first needed. If the assets do not know the name, no list of ids can contain
  // it, and the search is repeated next time.
  if (!surfacePassId_) surfacePassId_ = frame.Assets().FindNameId(kSurfacePassName);
  if (!surfacePassId_) return false;
  const std::span<const std::uint32_t> names(frame.PassNames().data() + objects.firstPassName, objects.passNameCount);
  return std::ranges::find(names, *surfacePassId_) != names.end();
}

void GlSceneRenderer::DrawView(const RenderFrame& frame, const ViewDraw& view, GlTarget& target) {
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  // Clearing obeys the stencil and depth masks. The stencil mask is opened here; the depth mask
  // was set back to true by whatever drew last.
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Set anew for each view, because a pass that does not restore its camera leaves its own matrix
  // here for the rest of the view.
  viewProjection_ = view.projection * view.view;
  BeginSurfaces(frame, view);
  RunCommands(frame, view, target, RenderPassTiming::BeforeOpaques);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawOpaquesNearestFirst(frame);
  RunCommands(frame, view, target, RenderPassTiming::AfterOpaques);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are hidden by opaque ones but write no depth, so they do not hide one
  // another. They are drawn in the frame's order, without sorting.
  glDepthMask(GL_FALSE);
  DrawMeshes(frame, MeshFilter{true});
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  RunCommands(frame, view, target, RenderPassTiming::AfterTransparents);
}

// The surface program with the view's uniforms, and the usual states.
void GlSceneRenderer::BeginSurfaces(const RenderFrame& frame, const ViewDraw& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  eye_ = view.position;
  drawnViewProjection_ = viewProjection_;
  // Uniforms belong to a program and UseSurface skips those already set up, so forgetting the
  // program is what makes the new view's values reach it.
  surface_ = nullptr;  // chosen by the first surface drawn
  GatherLights(frame);
}

// The program for a surface with or without a texture and the gathered lights of `lights` (a bit
// each), with the view's uniforms and those lights.
void GlSceneRenderer::UseSurface(const RenderFrame& frame, bool textured, bool emissive, unsigned lights) {
  // Emissive surfaces take no lights. Dropping the bits lets them share one setup instead of
  // switching whenever the lights in reach differ.
  if (emissive) lights = 0;
  if (surface_ && textured == surfaceTextured_ && emissive == surfaceEmissive_ && lights == surfaceLights_) return;
  // The chosen lights are packed to the front: bits 101 put gathered lights 0 and 2 into slots 0
  // and 1. The same index works for frame.Lights() because GatherLights takes lights from its
  // start without skipping.
  int count = 0;
  for (int i = 0; i < lightCount_; ++i) {
    if ((lights >> i & 1u) == 0) continue;
    usedLights_[count] = frame.Lights()[i];
    usedPositions_[count] = lightPositions_[i];
    usedDirections_[count] = lightDirections_[i];
    usedColors_[count] = lightColors_[i];
    ++count;
  }
  surface_ = &surfaces_.Use(std::span(usedLights_, count), textured, emissive);
  surfaceTextured_ = textured;
  surfaceEmissive_ = emissive;
  surfaceLights_ = lights;
  glUniformMatrix4fv(surface_->viewProjection, 1, GL_FALSE, glm::value_ptr(drawnViewProjection_));
  glUniform3fv(surface_->eye, 1, glm::value_ptr(eye_));
  glUniform3fv(surface_->ambient, 1, glm::value_ptr(Vector3(frame.Ambient())));
  glUniform3fv(surface_->fogColor, 1, glm::value_ptr(Vector3(frame.FogColor())));
  glUniform1f(surface_->fogDensity, frame.FogDensity());
  glUniform1i(surface_->texture, 0);
  // With no lights the arrays still hold those of an earlier setup, so they are not sent.
  if (count == 0) return;
  glUniform4fv(surface_->lightPosition, count, glm::value_ptr(usedPositions_[0]));
  glUniform4fv(surface_->lightDirection, count, glm::value_ptr(usedDirections_[0]));
  glUniform4fv(surface_->lightColor, count, glm::value_ptr(usedColors_[0]));
}

// The first kMaxLights gathered lights that reach the mesh's box where `model` places it, a bit
// each: a light gives nothing beyond its range, so a surface out of reach need not evaluate it.
unsigned GlSceneRenderer::LightsReaching(const GpuMesh& mesh, const Matrix4& model) const {
  const Vector3 centre(model * Vector4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
  const Vector3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  const glm::mat3 axes(model);
  // The absolute axes give the world-aligned box that encloses the turned and scaled mesh box. A
  // half size of 1 under a scale of 2 gives an extent of 2.
  const Vector3 extent = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
  unsigned reaching = 0;
  int count = 0;
  for (int i = 0; i < lightCount_ && count < kMaxLights; ++i) {
    // The gap from the light to the box on each axis, 0 where the light lies within it. A light 5
    // away along x from a box of extent 2 has a gap of 3, so a range of 4 reaches it and a range
    // of exactly 3 does not.
    const Vector3 gap = glm::max(glm::abs(Vector3(lightPositions_[i]) - centre) - extent, Vector3(0.0f));
    const float range = lightColors_[i].w;
    if (glm::dot(gap, gap) >= range * range) continue;
    // Each gathered light needs its own bit, so kFrameLights must not exceed the bits of an
    // unsigned.
    reaching |= 1u << i;
    ++count;
  }
  return reaching;
}

// Programs made current later take it when they are.
void GlSceneRenderer::SetDrawnViewProjection(const Matrix4& viewProjection) {
  drawnViewProjection_ = viewProjection;
  if (surface_) glUniformMatrix4fv(surface_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

// Commands with the wanted timing run in the order they were recorded, from the view's own stretch
// of the frame's list.
void GlSceneRenderer::RunCommands(const RenderFrame& frame, const ViewDraw& view, GlTarget& target,
                                  RenderPassTiming timing) {
  for (std::size_t i = view.firstCommand; i < view.firstCommand + view.commandCount; ++i) {
    const DrawCommand& command = frame.Commands()[i];
    if (command.timing != timing) continue;
    if (command.kind == RenderCommand::Kind::FullScreenCopy) {
      CopyFullScreen(frame, view, target, command);
    } else {
      DrawObjects(frame, view, command.objects);
    }
  }
}

void GlSceneRenderer::CopyFullScreen(const RenderFrame& frame, const ViewDraw& view, GlTarget& target,
                                     const DrawCommand& command) {
  auto resolve = [&](const RenderTarget& t) -> GlTarget* {
    // The camera's colour means the target this view is being drawn to; anything else is a
    // temporary texture, and may be missing.
    return t.kind == RenderTarget::Kind::CameraColor ? &target : temporaryTargets_.Of(*temporaries_, t.texture);
  };
  GlTarget* source = resolve(command.source);
  GlTarget* destination = resolve(command.destination);
  // A copy with a missing end, or onto itself, is left out without a message.
  if (!source || !destination || source == destination) return;
  if (copy_.Copy(source->Color(), *destination, command.material, command.pass, meshes_.Quad(), frame.Assets())) {
    ++drawCalls_;
  }
  // The copy left another target, program and depth state behind. Rebinding and BeginSurfaces let
  // the view's next surfaces carry on; any camera kept by an earlier pass survives, as
  // viewProjection_ is not touched.
  target.Bind(target.Width(), target.Height());
  BeginSurfaces(frame, view);
}

void GlSceneRenderer::DrawObjects(const RenderFrame& frame, const ViewDraw& view, const ObjectsDraw& settings) {
  // Both checks come before any state is changed, so leaving here needs no restoring.
  if (!NamesSurfacePass(frame, settings)) return;
  if (!OverrideUsable(frame, settings)) return;
  const bool seeThrough = settings.queue == RenderQueueKind::Transparent;
  // Unless the pass says otherwise, opaque surfaces write depth and transparent ones only test it.
  const DepthState depth = settings.depth.value_or(DepthState{!seeThrough, CompareFunction::LessEqual});
  glDepthMask(depth.write ? GL_TRUE : GL_FALSE);
  glDepthFunc(GlCompare(depth.compare));
  // On for the opaque queue too: DrawMesh sorts by a part's own material, so an override with
  // alpha below 1 can still turn up there and has to blend.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (settings.stencil) {
    const StencilState& s = *settings.stencil;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GlCompare(s.compare), s.reference, 0xFF);
    glStencilOp(GlStencilOp(s.fail), GlStencilOp(s.depthFail), GlStencilOp(s.pass));
  }
  if (settings.camera.overrideCamera) {
    const Matrix4 custom = CustomViewProjection(view, settings.camera);
    SetDrawnViewProjection(custom);
    // Without restoring, the custom camera becomes the view's: line by line below, and in later
    // passes and surfaces of this view, it is the matrix put back after drawing. Lighting still
    // uses the eye position of the original view.
    if (!settings.camera.restoreCamera) viewProjection_ = custom;
  }
  const MaterialDraw* override = settings.overrideMaterial.IsSet() ? &settings.overrideMaterial : nullptr;
  DrawMeshes(frame, MeshFilter{seeThrough, settings.layerMask, override});
  SetDrawnViewProjection(viewProjection_);
  // Back to the state BeginSurfaces set, which the following commands and surfaces of the view
  // expect.
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

// The standard surface shader has pass 0 alone.
bool GlSceneRenderer::OverrideUsable(const RenderFrame& frame, const ObjectsDraw& settings) {
  const MaterialDraw& material = settings.overrideMaterial;
  if (!material.IsSet() || settings.overrideMaterialPassIndex == 0) return true;
  // The insertion succeeds only the first time for a material and pass, so the error is logged
  // once and not in every frame.
  if (reportedPasses_.insert({RenderAssets::Key(material.id), settings.overrideMaterialPassIndex}).second) {
    Log::Error("Material '" + frame.Assets().MaterialName(material.id) + "' has no pass " +
               std::to_string(settings.overrideMaterialPassIndex) + " to draw objects with; they are left out.");
  }
  return false;
}

// The frame's first kFrameLights lights as the shader takes them: position (w: one over the range),
// unit direction (w: cosine of the half cone), colour times intensity (w: range).
void GlSceneRenderer::GatherLights(const RenderFrame& frame) {
  lightCount_ = 0;
  for (const LightDraw& light : frame.Lights()) {
    if (lightCount_ == kFrameLights) break;
    // The floor avoids dividing by zero; a range of 20 gives 0.05. The colour's w keeps the range
    // as it is, so a light of range 0 never passes LightsReaching. The direction must not have
    // zero length, as normalising divides by it.
    lightPositions_[lightCount_] = Vector4(light.position, 1.0f / std::max(light.range, 1e-6f));
    lightDirections_[lightCount_] = Vector4(glm::normalize(light.direction), light.cosHalfAngle);
    lightColors_[lightCount_] = Vector4(Vector3(light.color) * light.intensity, light.range);
    ++lightCount_;
  }
}

void GlSceneRenderer::DrawMeshes(const RenderFrame& frame, const MeshFilter& filter) {
  glActiveTexture(GL_TEXTURE0);
  for (const MeshDraw& draw : frame.Meshes()) DrawMesh(frame, draw, filter);
  EndMeshes();
}

// The view's own opaque surfaces nearest first, so the depth test spares the shading of what they
// hide. Passes keep the gathering order: their stencil counts may depend on it.
void GlSceneRenderer::DrawOpaquesNearestFirst(const RenderFrame& frame) {
  nearestFirst_.clear();
  for (std::uint32_t i = 0; i < frame.Meshes().size(); ++i) {
    const MeshDraw& draw = frame.Meshes()[i];
    const GpuMesh* mesh = MeshOf(draw.mesh, frame.Assets());
    if (!mesh) continue;
    // The middle of the mesh's box stands for the whole mesh. Squared distances sort the same way
    // as distances and spare the root.
    const Vector3 centre(draw.model * Vector4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
    const Vector3 toEye = centre - eye_;
    nearestFirst_.emplace_back(glm::dot(toEye, toEye), i);
  }
  std::ranges::sort(nearestFirst_);
  glActiveTexture(GL_TEXTURE0);
  for (const auto& [distance, index] : nearestFirst_) DrawMesh(frame, frame.Meshes()[index], MeshFilter{false});
  EndMeshes();
}

void GlSceneRenderer::DrawMesh(const RenderFrame& frame, const MeshDraw& draw, const MeshFilter& filter) {
  if ((LayerBit(draw.layer) & filter.layers) == 0) return;
  const GpuMesh* mesh = MeshOf(draw.mesh, frame.Assets());
  if (!mesh) return;
  const unsigned lights = LightsReaching(*mesh, draw.model);
  bool placed = false;
  const GlSurfacePrograms::Program* placedIn = nullptr;  // the program that has the draw's model
  for (std::size_t part = 0; part < mesh->parts.size(); ++part) {
    // A draw may bring fewer materials than the mesh has parts. With two materials for three
    // parts, the third has none of its own and, unless overridden, is drawn in opaque magenta, as
    // is a part whose material is not set.
    const MaterialDraw* own = part < draw.materialCount ? &frame.Materials()[draw.firstMaterial + part] : nullptr;
    if (own && !own->IsSet()) own = nullptr;
    const bool ownSeeThrough = own && own->color.a < 1.0f;
    // The part's own alpha decides which queue it belongs to, even when an override then supplies
    // the colour. One mesh can thus have parts in both queues.
    if (ownSeeThrough != filter.seeThrough) continue;
    const MaterialDraw* material = filter.override ? filter.override : own;
    const Color tint = material ? material->color : Color(1.0f, 0.0f, 1.0f, 1.0f);
    const GLuint texture = TextureOf(frame, material);
    // The white texture stands for no texture, so such parts use the program that does not sample
    // one.
    UseSurface(frame, texture != textures_.White(), material && material->emissive, lights);
    // A change of program between parts, say from a lit to an emissive one, needs the matrix
    // again, because each program keeps its own uniforms.
    if (placedIn != surface_) {
      glUniformMatrix4fv(surface_->model, 1, GL_FALSE, glm::value_ptr(draw.model));
      glUniform1f(surface_->uvPerUnit, mesh->uvPerUnit ? 1.0f : 0.0f);
      placedIn = surface_;
    }
    // Winding and vertex array do not depend on the program, so once per mesh is enough, and a
    // mesh with no part in this queue sets neither.
    if (!placed) {
      PlaceFaces(*mesh, draw.model);
      glBindVertexArray(mesh->vertexArray);
      placed = true;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4fv(surface_->color, 1, glm::value_ptr(tint));
    const MeshPart& p = mesh->parts[part];
    // The last argument is an offset in bytes: a part starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(p.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
}

// Closes each run of DrawMesh, so that culling and winding set for the last mesh do not affect the
// full-screen quads and canvas drawn later.
void GlSceneRenderer::EndMeshes() {
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// A mirroring model matrix turns the winding of its triangles round. Open meshes show both sides,
// and the shader lights the one seen by which side is the front.
void GlSceneRenderer::PlaceFaces(const GpuMesh& mesh, const Matrix4& model) {
  // A scale of (-1, 1, 1) has determinant -1, so clockwise triangles become the front. Without
  // this a mirrored closed mesh would lose its outer faces to culling.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
  if (mesh.closed) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// A render texture wins over the image texture.
GLuint GlSceneRenderer::TextureOf(const RenderFrame& frame, const MaterialDraw* material) {
  if (!material) return textures_.White();
  // Index 0 means that the material has no render texture.
  if (material->renderTexture.index != 0) return textures_.ColorOf(material->renderTexture);
  return textures_.TextureOf(material->texture, frame.Assets());
}

}  // namespace platform
