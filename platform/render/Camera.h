#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/render/CameraRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenEffectProfile.h"

namespace platform {

// A perspective view from its object's position along its forward, upright along its up.
// Headless, nothing is drawn: the view size is what a window would give it. A camera with a target
// texture draws into that texture instead of the screen; its view size is then the texture's.
class Camera : public Behaviour {
 public:
  // The scene's main camera: the first camera, in creation order, that is live, active and
  // enabled and has its main flag set; null when there is none. Cheap, and it follows every change
  // of those flags at once.
  static Camera* MainCamera();

  bool IsMain() const { return main_; }
  void SetMain(bool main);
  // The vertical opening angle, in degrees (kept within 1..179).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  // At least one pixel each way.
  void SetPixelSize(int width, int height);
  // Distances of the nearest and farthest drawn surfaces in front of the camera.
  float NearClip() const { return nearClip_; }
  float FarClip() const { return farClip_; }
  void SetClipDistances(float nearClip, float farClip);
  // What shows where nothing is drawn.
  Color Background() const { return background_; }
  void SetBackground(const Color& color) { background_ = color; }
  // Null: the camera draws to the screen.
  RenderTexture* TargetTexture() const { return targetTexture_.Get(); }
  void SetTargetTexture(RenderTexture* texture) { targetTexture_ = Ref<RenderTexture>(texture); }
  // The screen effects applied to what this camera draws, while each is active; null for none.
  ScreenEffectProfile* Effects() const { return effects_.Get(); }
  void SetEffects(ScreenEffectProfile* profile) { effects_ = Ref<ScreenEffectProfile>(profile); }
  // The passes queued on this camera for the frame about to be drawn.
  CameraRenderer& PipelineRenderer() { return renderer_; }

  // A world point on the view as this frame draws it (from where a moving body carrying the camera
  // is drawn between physics steps): x and y in pixels from the view's lower-left corner, z its
  // depth in front of the camera (world units along the forward; negative behind, where x and y
  // come out mirrored through the centre). A point in the camera's own plane is taken as just in
  // front.
  Vector3 ProjectToScreen(const Vector3& world) const;
  // World to the camera's own space (x right, y up, z forward), ignoring the object's scale.
  Matrix4 ViewMatrix() const;
  // The camera's space to clip space, with the same opening and aspect as ProjectToScreen, so a
  // drawn point lands on the pixel that ProjectToScreen gives it; depth from the near to the far clip.
  Matrix4 ProjectionMatrix() const;

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;
  void ActivityChanged(bool active) override;
  void Destroyed() override;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  Pose DrawnPose() const;
  void MainMayHaveChanged() const;

  bool main_ = false;
  float fieldOfView_ = 60.0f;
  int pixelWidth_ = 1920;
  int pixelHeight_ = 1080;
  float nearClip_ = 0.1f;
  float farClip_ = 500.0f;
  Color background_{0.0f, 0.0f, 0.0f, 1.0f};
  Ref<RenderTexture> targetTexture_;
  Ref<ScreenEffectProfile> effects_;
  CameraRenderer renderer_;
};

}  // namespace platform
