#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

enum class LightKind { Point = 0, Spot = 1 };

// A light that the renderer adds to what it draws while the light is on (active and enabled):
// a scene switches a torch or a burst by activating its object. A point light shines all round,
// a spot light along its object's forward within its cone; both fade to nothing at their range.
class Light final : public Behaviour {
 public:
  LightKind Kind() const { return kind_; }
  void SetKind(LightKind kind) { kind_ = kind; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  float Range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  // The whole opening angle of a spot light's cone, in degrees.
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  LightKind kind_ = LightKind::Point;
  Color color_{1.0f};
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
};

}  // namespace platform
