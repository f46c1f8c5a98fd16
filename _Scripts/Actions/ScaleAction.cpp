/*
 * Blends a transform's local scale toward the configured one. Play samples the start scale, and
 * EasedRoutine drives the callback that writes each value and then the one that raises the end
 * event.
 */
#include "Actions/ScaleAction.h"

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ScaleAction> registration("ScaleAction");

void ScaleAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_finalScale", _finalScale);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void ScaleAction::Play() {
  MyAction::Play();
  if (_target) _startScale = _target->LocalScale();
  StartRoutine(AnimRoutine());
}

platform::Routine ScaleAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::Frame,
      [this](float c, bool) {
        if (!HasReference(*this, _target)) return false;
        // The end flag is ignored, so the last scale also comes from c. An axis going from 1 to 3
        // gets 2 when c is 0.5.
        _target->SetLocalScale(platform::Lerp(_startScale, _finalScale, c));
        return true;
      },
      [this] { CallEndEvent(); });
}

void ScaleAction::PlayInstantly() {
  if (HasReference(*this, _target)) _target->SetLocalScale(_finalScale);
}
