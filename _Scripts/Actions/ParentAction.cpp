/*
 * Reparents one transform within the call. Play wraps PlayInstantly between the start and end
 * events, so the step completes even when the target reference is missing.
 */
#include "Actions/ParentAction.h"

#include "Actions/StepReferences.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ParentAction> registration("ParentAction");

void ParentAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_target", _target);
  f("_parent", _parent);
}

void ParentAction::Play() {
  MyAction::Play();
  PlayInstantly();
  CallEndEvent();
}

void ParentAction::PlayInstantly() {
  if (HasReference(*this, _target)) _target->SetParent(_parent.Get(), true);
}
