#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

// The rectangle of an interface element. Its anchors are two points of the parent's rectangle,
// as fractions of it from the lower-left corner (both (0, 0) unless set, so the lower-left corner):
// the element's centre lies at the anchored position from the anchors' midpoint, and its size is
// the anchors' spread plus its own size (with both anchors at one point, just its own size; with
// anchors (0, 0) and (1, 1) and a size of 0, the parent's rectangle). Units are canvas units; a
// canvas spans the screen. The local scale is the scene object's own (its transform's).
class UiRect final : public Component {
 public:
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  // The element's own size: with both anchors at one point, its whole size.
  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vector2 min, Vector2 max);
  Vector3 LocalScale() const;
  void SetLocalScale(const Vector3& scale);

  void DeclareFields(FieldVisitor& fields) override;

 private:
  Vector2 anchoredPosition_{0.0f};
  Vector2 size_{100.0f, 100.0f};
  Vector2 anchorMin_{0.0f};
  Vector2 anchorMax_{0.0f};
};

}  // namespace platform
