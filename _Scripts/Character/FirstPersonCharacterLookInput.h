#pragma once

#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/physics/FirstPersonWalker.h"

// Turns the look axes into yaw and pitch input for the movement kit's character on the same
// object, through a sensitivity curve.
class FirstPersonCharacterLookInput : public platform::Script {
 public:
  // Negates the pitch input; with it set an upward look axis turns the view up.
  bool invertLook = true;
  // x scales the yaw input, y the pitch input.
  platform::Vector2 mouseSensitivity{1.0f, 1.0f};

  // Takes effect at the next per-frame update.
  void SetLookAbility(bool flag) { canLookAround = flag; }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  // The curve's response to the axis magnitude normalized by _inputScale (counted up to 100),
  // signed like the axis and multiplied by the magnitude beyond 1.
  float Shape(float axisValue) const;

  platform::Curve _senseEase;
  float _inputScale = 0.0f;
  float _senseMulti = 0.0f;
  platform::Ref<platform::FirstPersonWalker> _character;
  bool canLookAround = true;
};
