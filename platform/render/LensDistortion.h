#pragma once

#include "platform/render/ScreenEffect.h"

namespace platform {

// Bends the view as a lens would: positive intensity bulges it out, negative pinches it in.
class LensDistortion final : public ScreenEffect {
 public:
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

  void DeclareFields(FieldVisitor& fields) override;

 private:
  float intensity_ = 0.0f;
};

}  // namespace platform
