/*
 * Play makes the switch through PlayInstantly, then ends the action in the same call.
 */
#include "Actions/EnableColliderAction.h"

#include "Actions/StepReferences.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<EnableColliderAction> registration("EnableColliderAction");

void EnableColliderAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_disable", _disable);
  f("_collider", _collider);
}

void EnableColliderAction::Play() {
  MyAction::Play();
  PlayInstantly();
  CallEndEvent();
}

void EnableColliderAction::PlayInstantly() {
  // Without a collider nothing is switched, but Play still completes, so a chain goes on.
  if (HasReference(*this, _collider)) _collider->SetEnabled(!_disable);
}
