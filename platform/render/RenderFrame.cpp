/*
 * Copies what the scene's cameras, mesh renderers, lights and lighting components show into flat
 * lists of values that a backend can read without touching the scene. Gather rebuilds the lists
 * for a frame, and AddCommand then appends the commands recorded for the views it made, so a view
 * index means nothing past the next Gather. Entries refer to shared lists by a first index and a
 * count. Names, materials and textures go through assets_, which Gather leaves alone, so their ids
 * hold from frame to frame.
 */
#include "platform/render/RenderFrame.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/DrawnPoses.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ObjectDrawSettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/Sprite.h"

namespace platform {
namespace {

// Null covers three cases at once: no profile, a profile without the effect, and an effect that is
// there but inactive.
template <class T>
const T* ActiveEffect(const ScreenEffectProfile* profile) {
  const T* effect = profile ? profile->Find<T>() : nullptr;
  return effect && effect->IsActive() ? effect : nullptr;
}

ViewEffects EffectsOf(const Camera& camera) {
  const ScreenEffectProfile* profile = camera.Effects();
  ViewEffects effects;
  effects.chromaticAberration = ActiveEffect<ChromaticAberration>(profile) != nullptr;
  if (const auto* lens = ActiveEffect<LensDistortion>(profile)) {
    effects.lensDistortion = true;
    effects.lensIntensity = lens->Intensity();
  }
  if (const auto* depth = ActiveEffect<DepthOfField>(profile)) {
    effects.depthOfField = true;
    effects.focusDistance = depth->FocusDistance();
  }
  return effects;
}

// Null means the object is taken where its transform is; callers then skip the shift.
const PoseShift* ShiftOf(const Component& component, const DrawnPoses* drawn) {
  return drawn ? drawn->ShiftOf(component.OwnTransform()) : nullptr;
}

ViewDraw ViewOf(Camera& camera, const DrawnPoses* drawn) {
  ViewDraw view;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  view.position = camera.OwnTransform().Position();
  if (const PoseShift* shift = ShiftOf(camera, drawn)) {
    // A view matrix undoes the camera's pose, so moving the camera by S turns V into V *
    // inverse(S). With a shift of +2 along x, a point at x = 5 is first brought back to 3 and then
    // seen by the unshifted view.
    view.view = view.view * glm::inverse(shift->Matrix());
    view.position = shift->Apply(view.position);
  }
  view.background = camera.Background();
  view.nearClip = camera.NearClip();
  view.farClip = camera.FarClip();
  if (const RenderTexture* target = camera.TargetTexture()) {
    view.target = target->Id();
    view.targetWidth = target->Width();
    view.targetHeight = target->Height();
  }
  view.effects = EffectsOf(camera);
  view.camera = camera.Id();
  return view;
}

}  // namespace

void RenderFrame::Gather(const CameraRegistry& cameras, const RenderRegistry& registry, const DrawnPoses* drawn) {
  // No gathering step below refills commands_ or passNames_; they fill through AddCommand, so last
  // frame's entries have to go here.
  commands_.clear();
  passNames_.clear();
  canvas_.Clear(Vector2(0.0f));
  GatherViews(cameras, drawn);
  GatherMeshes(registry, drawn);
  GatherLights(registry, drawn);
  GatherLighting(registry);
}

void RenderFrame::AddCommand(std::size_t view, const RenderCommand& command) {
  ViewDraw& draw = views_[view];
  // The range is a start and a count, so one view's commands must lie side by side. If view 0 adds
  // two and view 1 adds one, a further command for view 0 lands at index 3, while its range [0, 3)
  // takes in view 1's command at index 2.
  if (draw.commandCount == 0) draw.firstCommand = commands_.size();
  // The reference stays good through the ValuesOf calls below because they grow passNames_ and the
  // assets but never commands_.
  DrawCommand& added = commands_.emplace_back();
  added.kind = command.kind;
  added.timing = command.timing;
  added.source = command.source;
  added.destination = command.destination;
  added.material = ValuesOf(command.material);
  added.pass = command.pass;
  if (command.objects) added.objects = ValuesOf(*command.objects);
  ++draw.commandCount;
}

MaterialDraw RenderFrame::ValuesOf(const Material* material) {
  MaterialDraw values;
  if (!material) return values;
  assets_.Add(*material);
  values.id = material->Id();
  values.color = material->GetColor();
  // Any shader name other than "RedTint" is drawn as the standard surface.
  values.shader = material->Shader() == "RedTint" ? MaterialShader::RedTint : MaterialShader::Standard;
  if (const ImageTexture* texture = material->Texture()) {
    assets_.Add(*texture);
    values.texture = texture->Id();
  }
  if (const RenderTexture* texture = material->GetRenderTexture()) values.renderTexture = texture->Id();
  // A material showing a camera's render texture counts as emissive even when not marked so, which
  // keeps the scene's lights from shading that picture a second time.
  values.emissive = material->IsEmissive() || values.renderTexture.index != 0;
  return values;
}

ObjectId RenderFrame::NameSprite(const Sprite* sprite) {
  if (!sprite) return {};
  assets_.Add(*sprite);
  return sprite->Id();
}

ObjectsDraw RenderFrame::ValuesOf(const ObjectDrawSettings& settings) {
  ObjectsDraw values;
  values.queue = settings.queue;
  values.layerMask = settings.layerMask;
  // Taken before the names are pushed: with 3 names already in the list and 2 in these settings,
  // the range is [3, 5).
  values.firstPassName = passNames_.size();
  for (const std::string& name : settings.passNames) passNames_.push_back(assets_.NameId(name));
  values.passNameCount = settings.passNames.size();
  values.overrideMaterial = ValuesOf(settings.overrideMaterial.Get());
  values.overrideMaterialPassIndex = settings.overrideMaterialPassIndex;
  values.depth = settings.depth;
  values.stencil = settings.stencil;
  values.camera = settings.camera;
  return values;
}

void RenderFrame::GatherViews(const CameraRegistry& cameras, const DrawnPoses* drawn) {
  views_.clear();
  Camera* main = nullptr;
  for (Camera* camera : cameras.Cameras()) {
    if (!camera->IsActiveAndEnabled()) continue;
    // A camera with a target texture gets its view here whether or not it is main. Of the others,
    // just the first active main camera is kept, and the rest get no view.
    if (camera->TargetTexture()) {
      views_.push_back(ViewOf(*camera, drawn));
    } else if (camera->IsMain() && !main) {
      main = camera;
    }
  }
  // Without an active main camera that draws to the screen, the frame has no screen view.
  if (main) views_.push_back(ViewOf(*main, drawn));
}

void RenderFrame::GatherMeshes(const RenderRegistry& registry, const DrawnPoses* drawn) {
  meshes_.clear();
  materials_.clear();
  for (const Renderer* renderer : registry.Renderers()) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    if (!mesh || !mesh->IsActiveAndEnabled() || mesh->Mesh().empty()) continue;
    MeshDraw draw;
    draw.mesh = assets_.NameId(mesh->Mesh());
    // The mesh size is the rightmost factor, so it scales the mesh in its own space before the
    // world matrix places it. The shift below multiplies from the left because it moves the result
    // in world space.
    draw.model = glm::scale(mesh->OwnTransform().WorldMatrix(), mesh->MeshSize());
    if (const PoseShift* shift = ShiftOf(*mesh, drawn)) draw.model = shift->Matrix() * draw.model;
    draw.firstMaterial = materials_.size();
    draw.materialCount = mesh->MaterialCount();
    for (std::size_t part = 0; part < draw.materialCount; ++part) {
      // A part without a material still pushes an entry, with an unset id, so that part i stays at
      // firstMaterial + i.
      materials_.push_back(ValuesOf(mesh->MaterialAt(part)));
    }
    draw.layer = mesh->Owner().Layer();
    meshes_.push_back(draw);
  }
}

void RenderFrame::GatherLights(const RenderRegistry& registry, const DrawnPoses* drawn) {
  lights_.clear();
  for (const Light* light : registry.Lights()) {
    if (!light->IsActiveAndEnabled()) continue;
    const Transform& t = light->OwnTransform();
    LightDraw draw;
    draw.kind = light->Kind();
    draw.position = t.Position();
    // Lights shine along their local +Z axis.
    draw.direction = t.Rotation() * Vector3(0.0f, 0.0f, 1.0f);
    if (const PoseShift* shift = ShiftOf(*light, drawn)) {
      draw.position = shift->Apply(draw.position);
      // A direction has no place, so it takes the shift's rotation without its translation.
      draw.direction = shift->rotation * draw.direction;
    }
    draw.color = light->GetColor();
    draw.intensity = light->Intensity();
    draw.range = light->Range();
    // Half the full opening angle: a spot angle of 60 degrees gives cos(30°), about 0.866.
    draw.cosHalfAngle = std::cos(glm::radians(light->SpotAngle() * 0.5f));
    lights_.push_back(draw);
  }
}

void RenderFrame::GatherLighting(const RenderRegistry& registry) {
  // Reset first, since the frame object is reused: with no active lighting component the result is
  // black ambient light and zero fog density. Otherwise the first active one in registry order
  // decides alone.
  ambient_ = Color(0.0f, 0.0f, 0.0f, 1.0f);
  fogColor_ = Color(0.0f, 0.0f, 0.0f, 1.0f);
  fogDensity_ = 0.0f;
  for (const SceneLighting* lighting : registry.Lightings()) {
    if (!lighting->IsActiveAndEnabled()) continue;
    ambient_ = lighting->Ambient();
    fogColor_ = lighting->FogColor();
    fogDensity_ = lighting->FogDensity();
    return;
  }
}

}  // namespace platform
