/*
 * Requests destruction of the referenced component and completes in the same call. An unset
 * reference is reported and the step completes all the same, so a waiting sequence can go on.
 */
#include "Actions/RemoveComponentAction.h"

#include "Actions/StepReferences.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<RemoveComponentAction> registration("RemoveComponentAction");

void RemoveComponentAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_componentToRemove", _componentToRemove);
}

void RemoveComponentAction::Play() {
  MyAction::Play();
  if (HasReference(*this, _componentToRemove)) platform::Destroy(*_componentToRemove);
  CallEndEvent();
}
