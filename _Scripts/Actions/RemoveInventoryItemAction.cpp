/*
 * Asks the Character service to remove the configured item kind within the call. The item
 * reference is tested before the service, so at most one error line appears, and the end event
 * follows either way.
 */
#include "Actions/RemoveInventoryItemAction.h"

#include "Actions/StepReferences.h"
#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<RemoveInventoryItemAction> registration("RemoveInventoryItemAction");

void RemoveInventoryItemAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_objectToRemove", _objectToRemove);
}

void RemoveInventoryItemAction::Play() {
  MyAction::Play();
  if (HasReference(*this, _objectToRemove) && HasService(*this, Character::Instance, "Character")) {
    Character::Instance->RemoveInventoryItem(*_objectToRemove);
  }
  CallEndEvent();
}
