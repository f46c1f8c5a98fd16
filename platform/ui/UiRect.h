#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

// The rectangle of an interface element. Its anchors sit at the lower-left corner of the parent's
// rectangle and its pivot at its own centre, so the anchored position is where the element's
// centre lies, measured from the parent's lower-left corner. Units are canvas units; a canvas
// spans the screen. The local scale is the scene object's own (its transform's).
class UiRect final : public Component {
 public:
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  Vector3 LocalScale() const;
  void SetLocalScale(const Vector3& scale);

  void DeclareFields(FieldVisitor& fields) override;

 private:
  Vector2 anchoredPosition_{0.0f};
  Vector2 size_{100.0f, 100.0f};
};

}  // namespace platform
