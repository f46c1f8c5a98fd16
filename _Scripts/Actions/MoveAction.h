#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Moves the local position of `_target` from where it is at Play to `_finalLocalPosition`.
class MoveAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();

  platform::Ref<platform::Transform> _target;
  platform::Vector3 _finalLocalPosition{0.0f};
  float _animTime = 0.0f;
  platform::Curve _ease;

  platform::Vector3 _startPos{0.0f};
};
