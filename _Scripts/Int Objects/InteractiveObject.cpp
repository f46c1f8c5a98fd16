/*
 * Supplies an Interact that does nothing, so a derived class overrides it only when it has a
 * reaction of its own.
 */
#include "Int Objects/InteractiveObject.h"

#include "Data/ObjectData.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<InteractiveObject> registration("InteractiveObject");

void InteractiveObject::Interact(ObjectData* /*objectInHands*/) {}

void InteractiveObject::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("Info", _info);
}
