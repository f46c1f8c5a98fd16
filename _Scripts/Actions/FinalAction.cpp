/*
 * Activates one object and ends in the same call; a missing reference skips the activation but not
 * the end event.
 */
#include "Actions/FinalAction.h"

#include "Actions/StepReferences.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<FinalAction> registration("FinalAction");

void FinalAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_finalBlockUI", _finalBlockUI);
}

void FinalAction::Play() {
  MyAction::Play();
  if (HasReference(*this, _finalBlockUI)) _finalBlockUI->SetActive(true);
  CallEndEvent();
}
