#pragma once

#include "Actions/MyAction.h"
#include "platform/Curve.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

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
