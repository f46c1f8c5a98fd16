#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Turns `_rotateObject` in world space to face `_target` (about the world vertical only with
// `_yAxisOnly`). The facing is fixed at Play: later movement of either object is not followed.
class RotateToTargetAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();
  bool HasReferences() const;
  // Forward along the unit direction to `_target` (flattened, not renormalised, with
  // `_yAxisOnly`), up as near world up as that allows.
  platform::Quaternion FacingRotation() const;

  platform::Ref<platform::Transform> _rotateObject;
  platform::Ref<platform::Transform> _target;
  bool _yAxisOnly = false;
  float _animTime = 0.0f;
  platform::Curve _ease;

  platform::Quaternion _startRotation = platform::IdentityRotation();
  platform::Quaternion _endRotation = platform::IdentityRotation();
};
