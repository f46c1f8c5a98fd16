/*
 * Sets an object's active state through PlayInstantly, which Play follows with the end event.
 */
#include "Actions/EnableObjectAction.h"

#include "Actions/StepReferences.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<EnableObjectAction> registration("EnableObjectAction");

void EnableObjectAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_targetObject", _targetObject);
  f("_enable", _enable);
}

void EnableObjectAction::Play() {
  MyAction::Play();
  PlayInstantly();
  CallEndEvent();
}

void EnableObjectAction::PlayInstantly() {
  // Passed on without negation, as this flag means on; a missing object leaves Play completing all
  // the same.
  if (HasReference(*this, _targetObject)) _targetObject->SetActive(_enable);
}
