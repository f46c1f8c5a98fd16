/*
 * Declares a step whose scene fields set the target, end scale, duration and easing, while the
 * start scale is runtime state.
 */
#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Scales `_target` from its local scale at Play to `_finalScale`.
class ScaleAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Routine AnimRoutine();

  platform::Ref<platform::Transform> _target;
  platform::Vector3 _finalScale{0.0f};
  float _animTime = 0.0f;
  platform::Curve _ease;

  // Sampled again at each Play that finds a live target, and not declared as a scene field.
  platform::Vector3 _startScale{0.0f};
};
