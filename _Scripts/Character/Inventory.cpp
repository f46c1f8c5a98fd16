/*
 * Keeps the carried kinds as pointers to the callers' objects, at most one per Id, and the held
 * kind as a separate pointer, so holding one neither adds it nor requires it to be listed.
 */
#include "Character/Inventory.h"

#include <algorithm>

#include "Data/ObjectData.h"
#include "platform/core/Trace.h"

bool Inventory::Lists(const std::string& id) const {
  return std::any_of(_objectsList.begin(), _objectsList.end(), [&](const ObjectData* d) { return d->Id() == id; });
}

void Inventory::AddObject(ObjectData& objectData) {
  if (Lists(objectData.Id())) return;
  // Stored before the event is raised, so a handler that reads the list already finds the kind.
  _objectsList.push_back(&objectData);
  platform::Trace::Post("item added", nullptr, objectData.Id());
  AddItemEvent.Raise(&objectData);
}

void Inventory::RemoveObject(ObjectData& objectData) {
  if (!Lists(objectData.Id())) return;
  if (auto at = std::find(_objectsList.begin(), _objectsList.end(), &objectData); at != _objectsList.end()) {
    _objectsList.erase(at);
  }
  platform::Trace::Post("item removed", nullptr, objectData.Id());
  RemoveItemEvent.Raise(&objectData);
}

void Inventory::SetObjectInHands(ObjectData& objectData) { Hold(&objectData); }

void Inventory::FreeHands() { Hold(nullptr); }

void Inventory::Hold(ObjectData* objectData) {
  // Compares addresses, not Ids; freeing hands that are already empty posts nothing.
  if (objectData == _objectInHands) return;
  _objectInHands = objectData;
  platform::Trace::Post("hands changed", nullptr, objectData ? std::string_view(objectData->Id()) : "nothing");
}
