#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Turns the local rotation of `_target` from what it is at Play to the rotation of
// `_finalLocalEulerRotation` (degrees), fixed at Play.
class RotateAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();

  platform::Ref<platform::Transform> _target;
  platform::Vector3 _finalLocalEulerRotation{0.0f};
  float _animTime = 0.0f;
  platform::Curve _ease;

  platform::Quaternion _finalRotation = platform::IdentityRotation();
  platform::Quaternion _startRot = platform::IdentityRotation();
};
