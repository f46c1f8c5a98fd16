#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/CanvasFrame.h"
#include "platform/render/CustomCameraSettings.h"
#include "platform/render/DepthState.h"
#include "platform/render/Light.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderCommand.h"
#include "platform/render/RenderQueueKind.h"
#include "platform/render/StencilState.h"

namespace platform {

class CameraRegistry;
class DrawnPoses;
class Material;
class RenderRegistry;
class Sprite;

// The programs a material can name: the standard lit surface, or the two-pass full-screen tint.
enum class MaterialShader { Standard, RedTint };

// A material's values as the frame shows them. An unset id stands for a missing material.
struct MaterialDraw {
  ObjectId id;
  Color color{1.0f};
  MaterialShader shader = MaterialShader::Standard;
  bool emissive = false;   // at its colour whatever the lighting
  ObjectId texture;        // its image texture (in the frame's assets); unset: plain white
  ObjectId renderTexture;  // what a camera draws into; wins over the texture
  bool IsSet() const { return id.index != 0; }
};

// One mesh to draw: which mesh, where, and the materials of its parts.
struct MeshDraw {
  std::uint32_t mesh = 0;  // the mesh's name id in the frame's assets
  Matrix4 model{1.0f};
  // Part i's material is Materials()[firstMaterial + i], for i below materialCount.
  std::size_t firstMaterial = 0;
  std::size_t materialCount = 0;
  int layer = 0;  // the object's
};

struct LightDraw {
  LightKind kind = LightKind::Point;
  Vector3 position{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  float cosHalfAngle = 0.0f;  // spot lights: the cosine of half the cone's opening
};

// The screen effects of a view that are on, as full-screen passes.
struct ViewEffects {
  bool chromaticAberration = false;
  bool lensDistortion = false;
  float lensIntensity = 0.0f;
  bool depthOfField = false;
  float focusDistance = 10.0f;
};

struct ViewDraw {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 position{0.0f};
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  float nearClip = 0.1f;
  float farClip = 500.0f;
  ObjectId target;  // its render texture; unset: the screen
  int targetWidth = 0;
  int targetHeight = 0;
  ViewEffects effects;
  ObjectId camera;
  // The commands its passes recorded: Commands()[firstCommand, firstCommand + commandCount).
  std::size_t firstCommand = 0;
  std::size_t commandCount = 0;
};

// Which objects a drawing command draws again, as the recording pass's settings said at the time.
struct ObjectsDraw {
  RenderQueueKind queue = RenderQueueKind::Opaque;
  LayerMask layerMask = kAllLayers;
  // Name ids in the frame's assets: PassNames()[firstPassName, firstPassName + passNameCount).
  std::size_t firstPassName = 0;
  std::size_t passNameCount = 0;
  MaterialDraw overrideMaterial;
  int overrideMaterialPassIndex = 0;
  std::optional<DepthState> depth;
  std::optional<StencilState> stencil;
  CustomCameraSettings camera;
};

// A recorded command with what it uses taken by value.
struct DrawCommand {
  RenderCommand::Kind kind = RenderCommand::Kind::FullScreenCopy;
  RenderPassTiming timing = RenderPassTiming::AfterOpaques;
  RenderTarget source;
  RenderTarget destination;
  MaterialDraw material;
  int pass = 0;
  ObjectsDraw objects;  // DrawObjects
};

// A frame's worth of what the scene shows, by value, handed to a render backend: the views to draw
// (those into textures first, so that the screen's view can show them; the main camera's last),
// the meshes and lights that are on, the level's ambient light and fog, the commands the views'
// passes recorded and the canvas drawn over them. Assets are named by ids that Assets() resolves;
// nothing in it points into the scene. Gathering reuses the lists' room, so a steady frame
// allocates nothing.
class RenderFrame {
 public:
  // Objects are taken where `drawn` draws them (bodies between their physics steps), or where
  // their transforms are without it.
  void Gather(const CameraRegistry& cameras, const RenderRegistry& registry, const DrawnPoses* drawn = nullptr);
  // Appends a command to a view's; views take their commands in view order.
  void AddCommand(std::size_t view, const RenderCommand& command);
  // Empty after each Gather, until the canvas is added.
  CanvasFrame& Canvas() { return canvas_; }
  // The sprite's id, known to Assets() from now on; unset for none.
  ObjectId NameSprite(const Sprite* sprite);

  const std::vector<ViewDraw>& Views() const { return views_; }
  const std::vector<MeshDraw>& Meshes() const { return meshes_; }
  const std::vector<MaterialDraw>& Materials() const { return materials_; }
  const std::vector<LightDraw>& Lights() const { return lights_; }
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  const std::vector<std::uint32_t>& PassNames() const { return passNames_; }
  const CanvasFrame& Canvas() const { return canvas_; }
  const RenderAssets& Assets() const { return assets_; }
  Color Ambient() const { return ambient_; }
  Color FogColor() const { return fogColor_; }
  float FogDensity() const { return fogDensity_; }

 private:
  void GatherViews(const CameraRegistry& cameras, const DrawnPoses* drawn);
  void GatherMeshes(const RenderRegistry& registry, const DrawnPoses* drawn);
  void GatherLights(const RenderRegistry& registry, const DrawnPoses* drawn);
  void GatherLighting(const RenderRegistry& registry);
  MaterialDraw ValuesOf(const Material* material);
  ObjectsDraw ValuesOf(const ObjectDrawSettings& settings);

  RenderAssets assets_;
  std::vector<ViewDraw> views_;
  std::vector<MeshDraw> meshes_;
  std::vector<MaterialDraw> materials_;
  std::vector<LightDraw> lights_;
  std::vector<DrawCommand> commands_;
  std::vector<std::uint32_t> passNames_;
  CanvasFrame canvas_;
  Color ambient_{0.0f};
  Color fogColor_{0.0f};
  float fogDensity_ = 0.0f;
};

}  // namespace platform
