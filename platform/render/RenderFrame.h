#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Light.h"
#include "platform/render/RenderCommand.h"

namespace platform {

class Camera;
class CameraRegistry;
class Material;
class RenderRegistry;
class RenderTexture;
class Renderer;

// One mesh to draw: which mesh, where, and the materials of its parts.
struct MeshDraw {
  const std::string* mesh = nullptr;
  Matrix4 model{1.0f};
  const Renderer* materials = nullptr;  // read through MaterialAt(part)
  int layer = 0;                        // the object's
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
  const RenderTexture* target = nullptr;  // null: the screen
  ViewEffects effects;
  Camera* camera = nullptr;
  // The commands its passes recorded: Commands()[firstCommand, firstCommand + commandCount).
  std::size_t firstCommand = 0;
  std::size_t commandCount = 0;
};

// A frame's worth of what the scene shows, handed to a render backend: the views to draw (those
// into textures first, so that the screen's view can show them; the main camera's last), the meshes
// and lights that are on, and the level's ambient light and fog. Gathering reuses the lists' room,
// so a steady frame allocates nothing.
class RenderFrame {
 public:
  void Gather(const CameraRegistry& cameras, const RenderRegistry& registry);
  // Appends a command to a view's; views take their commands in view order.
  void AddCommand(std::size_t view, const RenderCommand& command);

  const std::vector<ViewDraw>& Views() const { return views_; }
  const std::vector<MeshDraw>& Meshes() const { return meshes_; }
  const std::vector<LightDraw>& Lights() const { return lights_; }
  const std::vector<RenderCommand>& Commands() const { return commands_; }
  Color Ambient() const { return ambient_; }
  Color FogColor() const { return fogColor_; }
  float FogDensity() const { return fogDensity_; }

 private:
  void GatherViews(const CameraRegistry& cameras);
  void GatherMeshes(const RenderRegistry& registry);
  void GatherLights(const RenderRegistry& registry);
  void GatherLighting(const RenderRegistry& registry);

  std::vector<ViewDraw> views_;
  std::vector<MeshDraw> meshes_;
  std::vector<LightDraw> lights_;
  std::vector<RenderCommand> commands_;
  Color ambient_{0.0f};
  Color fogColor_{0.0f};
  float fogDensity_ = 0.0f;
};

}  // namespace platform
