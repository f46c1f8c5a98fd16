#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Moves and turns `_target` together: local position to `_finalLocalPosition`, local rotation to
// the rotation of `_finalLocalEulerRotation` (degrees, fixed at Play). It has no instant form.
class AnimateTransformAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();

  platform::Ref<platform::Transform> _target;
  platform::Vector3 _finalLocalPosition{0.0f};
  platform::Vector3 _finalLocalEulerRotation{0.0f};
  float _animTime = 0.0f;
  platform::Curve _ease;

  platform::Quaternion _finalRotation = platform::IdentityRotation();
  platform::Vector3 _startPos{0.0f};
  platform::Quaternion _startRot = platform::IdentityRotation();
};
