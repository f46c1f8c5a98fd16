#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Carries the world position of `_target` onto the marker `_dummyPosHolder`, following the
// marker while it moves; advanced once per physics step by the fixed step time, so it stands
// while no physics steps run.
class MovePhysicsAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();

  platform::Ref<platform::Transform> _target;
  platform::Ref<platform::Transform> _dummyPosHolder;
  float _animTime = 0.0f;
  platform::Curve _ease;

  platform::Vector3 _startPos{0.0f};
};
