#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

// A level's light that comes from nowhere in particular (ambient) and its fog. The first one that
// is on, in creation order, counts; without one a level is dark but for its lights, and clear.
class SceneLighting final : public Behaviour {
 public:
  Color Ambient() const { return ambient_; }
  void SetAmbient(const Color& color) { ambient_ = color; }
  Color FogColor() const { return fogColor_; }
  void SetFogColor(const Color& color) { fogColor_ = color; }
  // Exponential fog: the share of a surface's own colour left at distance d is exp(-density * d).
  float FogDensity() const { return fogDensity_; }
  void SetFogDensity(float density) { fogDensity_ = density; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  Color ambient_{0.1f, 0.1f, 0.12f, 1.0f};
  Color fogColor_{0.0f, 0.0f, 0.0f, 1.0f};
  float fogDensity_ = 0.0f;
};

}  // namespace platform
