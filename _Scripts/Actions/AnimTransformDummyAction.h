#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Carries the world position and rotation of `_target` onto the marker `_endPointDummy`,
// following the marker while it moves, and ends exactly on its pose.
class AnimTransformDummyAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();

  platform::Ref<platform::Transform> _target;
  platform::Ref<platform::Transform> _endPointDummy;
  float _animTime = 0.0f;
  platform::Curve _ease;

  platform::Vector3 _startPos{0.0f};
  platform::Quaternion _startRot = platform::IdentityRotation();
};
