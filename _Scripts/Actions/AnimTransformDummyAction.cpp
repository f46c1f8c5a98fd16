/*
 * Blends a transform from its pose at Play to a marker's pose, once per frame. Play saves the
 * start pose, and EasedRoutine drives the writes and ends the action; PlayInstantly sets the same
 * final pose without a routine.
 */
#include "Actions/AnimTransformDummyAction.h"

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AnimTransformDummyAction> registration("AnimTransformDummyAction");

void AnimTransformDummyAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_endPointDummy", _endPointDummy);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void AnimTransformDummyAction::Play() {
  MyAction::Play();
  // Without a target the routine still starts: its first write returns false, which completes the
  // action.
  if (_target) {
    _startPos = _target->Position();
    _startRot = _target->Rotation();
  }
  StartRoutine(AnimRoutine());
}

platform::Routine AnimTransformDummyAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::Frame,
      [this](float c, bool end) {
        if (!HasReference(*this, _target) || !HasReference(*this, _endPointDummy)) return false;
        const platform::Quaternion goal = _endPointDummy->Rotation();
        _target->SetPosition(platform::Lerp(_startPos, _endPointDummy->Position(), c));
        // The last pass assigns the goal itself, so the final rotation carries no rounding from
        // the blend.
        _target->SetRotation(end ? goal : platform::RotationBlend(_startRot, goal, c));
        return true;
      },
      [this] { CallEndEvent(); });
}

void AnimTransformDummyAction::PlayInstantly() {
  if (!HasReference(*this, _target) || !HasReference(*this, _endPointDummy)) return;
  _target->SetPosition(_endPointDummy->Position());
  _target->SetRotation(_endPointDummy->Rotation());
}
