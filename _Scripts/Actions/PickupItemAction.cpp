/*
 * Hands the configured item to the Character service, then deactivates the view object, all inside
 * one call. A missing item or Character is reported, yet the view is still hidden and the step
 * completes.
 */
#include "Actions/PickupItemAction.h"

#include "Actions/StepReferences.h"
#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<PickupItemAction> registration("PickupItemAction");

void PickupItemAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_view", _view);
  f("_itemData", _itemData);
}

void PickupItemAction::Play() {
  MyAction::Play();
  if (HasReference(*this, _itemData) && HasService(*this, Character::Instance, "Character")) {
    Character::Instance->OnPickupObject(*_itemData);
  }
  if (_view) _view->SetActive(false);
  CallEndEvent();
}
