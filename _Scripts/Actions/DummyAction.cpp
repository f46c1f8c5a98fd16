#include "Actions/DummyAction.h"

#include "platform/ComponentRegistry.h"

static const platform::RegisterComponent<DummyAction> registration("DummyAction");

void DummyAction::Play() {
  MyAction::Play();
  CallEndEvent();
}
