#pragma once

#include <limits>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"

// An on-screen sign for one target: each frame, after all per-frame work, it sits at the target's
// place on the main canvas (kept inside it), grows with the player's distance, shows that distance
// in whole metres and hides its view outside a distance window. Its own object stays active so
// that it keeps following while the view is hidden.
class WorldSpaceMarker : public platform::Script {
 public:
  static constexpr float MinScale = 0.5f;
  static constexpr float MinDistance = 2.5f;
  static constexpr float MaxDistance = 400.0f;

  // Binds the marker to `target`; a limit of 0 or less means no upper limit.
  void Enable(platform::Transform& target, platform::Sprite* icon, const platform::Color& color, float scale,
              float maxVisibleDistance);
  void Disable();

  // The last bound target (kept after the marker is freed); null once it was destroyed.
  platform::Transform* Target() const { return _target.Get(); }
  bool IsActive() const { return _isActive; }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnAfterFrame() override;

 private:
  void FollowTarget(const platform::Vector3& targetPosition);
  platform::Vector2 ScreenToCanvas(const platform::Vector3& targetPosition);
  void UpdateDistanceText(float distance);
  platform::UiRect& Rect();
  platform::UiRect& CanvasRect();
  platform::Camera& Cam();

  platform::Ref<platform::SceneObject> _view;
  platform::Ref<platform::UiImage> _iconImage;
  platform::Ref<platform::UiRichText> _distanceText;
  platform::Ref<platform::UiRect> _rect;
  platform::Ref<platform::UiRect> _canvasRect;
  platform::Ref<platform::Camera> _cam;
  platform::Ref<platform::Transform> _target;
  bool _isActive = false;
  float _maxVisibleDistance = std::numeric_limits<float>::infinity();
};
