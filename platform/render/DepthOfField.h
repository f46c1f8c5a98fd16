#pragma once

#include "platform/render/ScreenEffect.h"

namespace platform {

// Blurs what lies off the focus distance (world units in front of the camera).
class DepthOfField final : public ScreenEffect {
 public:
  float FocusDistance() const { return focusDistance_; }
  void SetFocusDistance(float distance) { focusDistance_ = distance; }

  void DeclareFields(FieldVisitor& fields) override;

 private:
  float focusDistance_ = 10.0f;
};

}  // namespace platform
