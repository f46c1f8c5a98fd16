#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

// A perspective view from its object's position along its forward, upright along its up.
// Headless, nothing is drawn: the view size is what a window would give it.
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

  // A world point on the view: x and y in pixels from the view's lower-left corner, z its depth in
  // front of the camera (world units along the forward; negative behind, where x and y come out
  // mirrored through the centre). A point in the camera's own plane is taken as just in front.
  Vector3 ProjectToScreen(const Vector3& world) const;

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;
  void ActivityChanged(bool active) override;
  void Destroyed() override;

 private:
  void MainMayHaveChanged() const;

  bool main_ = false;
  float fieldOfView_ = 60.0f;
  int pixelWidth_ = 1920;
  int pixelHeight_ = 1080;
};

}  // namespace platform
