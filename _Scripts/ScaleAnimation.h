#pragma once

#include "platform/core/MathTypes.h"
#include "platform/core/Script.h"

// Grows or shrinks its object to `_endScale` once, from its first frame, then makes it vanish:
// deactivated at once, destroyed a second later.
class ScaleAnimation : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFirstFrame() override;

 private:
  void Vanish();

  float _animTime = 0.0f;
  platform::Vector3 _endScale{1.0f};
};
