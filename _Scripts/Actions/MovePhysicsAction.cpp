/*
 * Moves a target towards the position of a holder object, one write per physics step instead of
 * per frame. Play saves the start, and EasedRoutine drives the writes and ends the action.
 */
#include "Actions/MovePhysicsAction.h"

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MovePhysicsAction> registration("MovePhysicsAction");

void MovePhysicsAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_dummyPosHolder", _dummyPosHolder);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void MovePhysicsAction::Play() {
  MyAction::Play();
  if (_target) _startPos = _target->Position();
  StartRoutine(AnimRoutine());
}

platform::Routine MovePhysicsAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::PhysicsStep,
      [this](float c, bool) {
        if (!HasReference(*this, _target) || !HasReference(*this, _dummyPosHolder)) return false;
        // The holder's position is read at each pass, so the path bends towards a holder that
        // moves.
        _target->SetPosition(platform::Lerp(_startPos, _dummyPosHolder->Position(), c));
        return true;
      },
      [this] { CallEndEvent(); });
}

// Sets the end position at once, without the routine or an end event; if either reference is
// missing, the target stays put.
void MovePhysicsAction::PlayInstantly() {
  if (HasReference(*this, _target) && HasReference(*this, _dummyPosHolder)) {
    _target->SetPosition(_dummyPosHolder->Position());
  }
}
