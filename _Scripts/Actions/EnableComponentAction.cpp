/*
 * Sets a component's enabled state in one call, with Play adding only the end event to
 * PlayInstantly.
 */
#include "Actions/EnableComponentAction.h"

#include "Actions/StepReferences.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<EnableComponentAction> registration("EnableComponentAction");

void EnableComponentAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_disable", _disable);
  f("_component", _component);
}

void EnableComponentAction::Play() {
  MyAction::Play();
  PlayInstantly();
  CallEndEvent();
}

void EnableComponentAction::PlayInstantly() {
  // The flag means off, hence the negation; a missing component does not hold up completion.
  if (HasReference(*this, _component)) _component->SetEnabled(!_disable);
}
