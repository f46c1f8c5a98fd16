/*
 * Blends a transform's local rotation toward a fixed end value. Play captures the start and end
 * rotations, then AnimRoutine hands EasedRoutine two callbacks: one applies the rotation for an
 * eased value, the other raises the end event.
 */
#include "Actions/RotateAction.h"

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<RotateAction> registration("RotateAction");

void RotateAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_finalLocalEulerRotation", _finalLocalEulerRotation);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void RotateAction::Play() {
  MyAction::Play();
  _finalRotation = platform::EulerRotation(_finalLocalEulerRotation);
  // A missing target is passed over silently here, because the callback in AnimRoutine does the
  // reporting.
  if (_target) _startRot = _target->LocalRotation();
  StartRoutine(AnimRoutine());
}

platform::Routine RotateAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::Frame,
      [this](float c, bool end) {
        if (!HasReference(*this, _target)) return false;
        // The end call writes the stored rotation itself, so the final pose does not depend on the
        // curve's last value.
        _target->SetLocalRotation(end ? _finalRotation : platform::RotationBlend(_startRot, _finalRotation, c));
        return true;
      },
      [this] { CallEndEvent(); });
}

void RotateAction::PlayInstantly() {
  if (HasReference(*this, _target)) _target->SetLocalRotation(platform::EulerRotation(_finalLocalEulerRotation));
}
