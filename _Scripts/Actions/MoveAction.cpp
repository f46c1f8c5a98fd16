/*
 * Slides a transform between two local positions, once per frame. Play saves the start, and
 * EasedRoutine drives the writes and ends the action.
 */
#include "Actions/MoveAction.h"

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MoveAction> registration("MoveAction");

void MoveAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_finalLocalPosition", _finalLocalPosition);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void MoveAction::Play() {
  MyAction::Play();
  // With no target the start keeps its old value, which is never used: the first write fails and
  // completes the action.
  if (_target) _startPos = _target->LocalPosition();
  StartRoutine(AnimRoutine());
}

platform::Routine MoveAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::Frame,
      [this](float c, bool) {
        if (!HasReference(*this, _target)) return false;
        // From x = 2 to x = 6, an eased fraction of 0.25 gives 3.
        _target->SetLocalPosition(platform::Lerp(_startPos, _finalLocalPosition, c));
        return true;
      },
      [this] { CallEndEvent(); });
}

void MoveAction::PlayInstantly() {
  if (HasReference(*this, _target)) _target->SetLocalPosition(_finalLocalPosition);
}
