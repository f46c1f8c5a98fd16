/*
 * Turns an object in world space to face another, over time or at once. Play samples the start
 * rotation and the facing, and AnimRoutine blends between them through EasedRoutine, while
 * PlayInstantly applies a freshly computed facing.
 */
#include "Actions/RotateToTargetAction.h"

#include <glm/geometric.hpp>

#include "Actions/EasedRoutine.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<RotateToTargetAction> registration("RotateToTargetAction");

namespace {
const platform::Vector3 kWorldUp(0.0f, 1.0f, 0.0f);
}  // namespace

void RotateToTargetAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_rotateObject", _rotateObject);
  f("_target", _target);
  f("_yAxisOnly", _yAxisOnly);
  f("_animTime", _animTime);
  f("_ease", _ease);
}

void RotateToTargetAction::Play() {
  MyAction::Play();
  if (_rotateObject && _target) {
    _startRotation = _rotateObject->Rotation();
    _endRotation = FacingRotation();
  }
  StartRoutine(AnimRoutine());
}

platform::Routine RotateToTargetAction::AnimRoutine() {
  return EasedRoutine(
      *this, _animTime, _ease, EaseClock::Frame,
      [this](float c, bool end) {
        if (!HasReferences()) return false;
        _rotateObject->SetRotation(end ? _endRotation : platform::RotationBlend(_startRotation, _endRotation, c));
        return true;
      },
      [this] { CallEndEvent(); });
}

void RotateToTargetAction::PlayInstantly() {
  if (HasReferences()) _rotateObject->SetRotation(FacingRotation());
}

bool RotateToTargetAction::HasReferences() const {
  // Short-circuit evaluation means that only the first missing reference is reported.
  return HasReference(*this, _rotateObject) && HasReference(*this, _target);
}

platform::Quaternion RotateToTargetAction::FacingRotation() const {
  platform::Vector3 d = _target->Position() - _rotateObject->Position();
  const float length = glm::length(d);
  // A distance of 0.00001 or less gives a zero direction, which avoids dividing by zero. An offset
  // of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
  d = length > 0.00001f ? d / length : platform::Vector3(0.0f);
  // The same example flattens to (0, 0, 0.8).
  if (_yAxisOnly) d = platform::ProjectOnPlane(d, kWorldUp);
  return platform::LookRotation(d, kWorldUp);
}
