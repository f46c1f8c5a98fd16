/*
 * Blends a transform's local position and rotation from their values at Play to fixed final ones.
 * Play prepares both ends of the blend, then EasedRoutine calls the write step each frame and ends
 * the action.
 */
#include "Actions/AnimateTransformAction.h"

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AnimateTransformAction> registration("AnimateTransformAction");

void AnimateTransformAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_finalLocalPosition", _finalLocalPosition);
  f("_finalLocalEulerRotation", _finalLocalEulerRotation);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void AnimateTransformAction::Play() {
  MyAction::Play();
  // Converted once per run, unlike the final position, which every pass reads afresh.
  _finalRotation = platform::EulerRotation(_finalLocalEulerRotation);
  // A missing target is left to the routine, whose first write then completes the action.
  if (_target) {
    _startPos = _target->LocalPosition();
    _startRot = _target->LocalRotation();
  }
  StartRoutine(AnimRoutine());
}

platform::Routine AnimateTransformAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::Frame,
      [this](float c, bool end) {
        if (!HasReference(*this, _target)) return false;
        _target->SetLocalPosition(platform::Lerp(_startPos, _finalLocalPosition, c));
        _target->SetLocalRotation(end ? _finalRotation : platform::RotationBlend(_startRot, _finalRotation, c));
        return true;
      },
      [this] { CallEndEvent(); });
}
