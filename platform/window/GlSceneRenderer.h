#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderPassTiming.h"
#include "platform/window/GlFullScreenCopy.h"
#include "platform/window/GlMeshes.h"
#include "platform/window/GlScreenEffects.h"
#include "platform/window/GlSurfacePrograms.h"
#include "platform/window/GlTarget.h"
#include "platform/window/GlTemporaryTextures.h"
#include "platform/window/GlTextures.h"

namespace platform {

class RenderAssets;
class RenderFrame;
class TemporaryTextures;
struct DrawCommand;
struct MaterialDraw;
struct MeshDraw;
struct ObjectsDraw;
struct ViewDraw;

// The forward renderer: draws a gathered frame's views, those into textures first, then the
// screen's view: straight onto the bound screen, or, where a screen effect is on or a pass copies
// its picture, into an off-screen target and from there onto the screen through the effects, as
// one full-screen pass. Opaque surfaces first, see-through ones after;
// the commands that the view's passes recorded run at their timings among these. It reads only the
// frame: the meshes and pictures the frame names by id are resolved through its assets once.
class GlSceneRenderer {
 public:
  // Of a frame's first kFrameLights lights, a surface takes the first kMaxLights whose range
  // reaches it; further ones are left out, in gathering order.
  static constexpr int kFrameLights = 32;  // a bit each in a mask
  static constexpr int kMaxLights = GlSurfacePrograms::kMaxLights;

  GlSceneRenderer();

  // Draws onto framebuffer `screen` of this size; a frame without a screen view clears it to black.
  // The passes' temporary textures are those of `temporaries`.
  void Draw(const RenderFrame& frame, const TemporaryTextures& temporaries, unsigned screen, int width, int height);
  // Draw calls issued by the latest Draw.
  std::size_t DrawCalls() const { return drawCalls_; }
  GlTextures& Textures() { return textures_; }
  GlMeshes& Meshes() { return meshes_; }

 private:
  // Which meshes DrawMeshes draws, and with which material in place of their own.
  struct MeshFilter {
    bool seeThrough = false;
    LayerMask layers = kAllLayers;
    const MaterialDraw* override = nullptr;
  };

  // A frame with another table of assets: its name ids mean other names.
  void FollowAssets(const RenderAssets& assets);
  const GpuMesh* MeshOf(std::uint32_t id, const RenderAssets& assets);
  bool NamesSurfacePass(const RenderFrame& frame, const ObjectsDraw& objects);
  bool NeedsItsPicture(const RenderFrame& frame, const ViewDraw& view) const;
  void DrawStraightOnScreen(const RenderFrame& frame, const ViewDraw& view);
  void DrawView(const RenderFrame& frame, const ViewDraw& view, GlTarget& target);
  void BeginSurfaces(const RenderFrame& frame, const ViewDraw& view);
  void RunCommands(const RenderFrame& frame, const ViewDraw& view, GlTarget& target, RenderPassTiming timing);
  void CopyFullScreen(const RenderFrame& frame, const ViewDraw& view, GlTarget& target, const DrawCommand& command);
  void DrawObjects(const RenderFrame& frame, const ViewDraw& view, const ObjectsDraw& objects);
  bool OverrideUsable(const RenderFrame& frame, const ObjectsDraw& objects);
  void DrawMeshes(const RenderFrame& frame, const MeshFilter& filter);
  void DrawOpaquesNearestFirst(const RenderFrame& frame);
  void DrawMesh(const RenderFrame& frame, const MeshDraw& draw, const MeshFilter& filter);
  static void EndMeshes();
  static void PlaceFaces(const GpuMesh& mesh, const Matrix4& model);
  GLuint TextureOf(const RenderFrame& frame, const MaterialDraw* material);
  void GatherLights(const RenderFrame& frame);
  void UseSurface(const RenderFrame& frame, bool textured, bool emissive, unsigned lights);
  unsigned LightsReaching(const GpuMesh& mesh, const Matrix4& model) const;
  void SetDrawnViewProjection(const Matrix4& viewProjection);

  GlMeshes meshes_;
  GlTextures textures_;
  GlTarget sceneTarget_;
  GlTemporaryTextures temporaryTargets_;
  const TemporaryTextures* temporaries_ = nullptr;  // during Draw
  GlFullScreenCopy copy_;
  GlScreenEffects screenEffects_;
  Matrix4 viewProjection_{1.0f};  // of the view being drawn, as passes may have changed it
  Matrix4 drawnViewProjection_{1.0f};  // that, or a pass's own camera while it draws
  Vector3 eye_{0.0f};
  Vector4 lightPositions_[kFrameLights], lightDirections_[kFrameLights], lightColors_[kFrameLights];  // the frame's
  int lightCount_ = 0;
  LightDraw usedLights_[kMaxLights];  // those of the current program, in its order
  Vector4 usedPositions_[kMaxLights], usedDirections_[kMaxLights], usedColors_[kMaxLights];
  std::set<std::pair<std::uint64_t, int>> reportedPasses_;
  std::uint64_t assetsSerial_ = 0;
  std::vector<std::optional<const GpuMesh*>> meshesById_;  // unset: not resolved yet
  std::optional<std::uint32_t> surfacePassId_;
  GlSurfacePrograms surfaces_;
  const GlSurfacePrograms::Program* surface_ = nullptr;  // current; null until a surface of the view is drawn
  bool surfaceTextured_ = false;
  bool surfaceEmissive_ = false;
  unsigned surfaceLights_ = 0;  // the gathered lights the current program has, a bit each
  std::size_t drawCalls_ = 0;
  std::vector<std::pair<float, std::uint32_t>> nearestFirst_;  // squared distance to the eye, mesh index
};

}  // namespace platform
