/*
 * Ends itself inside Play, right after the base class's part.
 */
#include "Actions/DummyAction.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<DummyAction> registration("DummyAction");

void DummyAction::Play() {
  MyAction::Play();
  CallEndEvent();
}
