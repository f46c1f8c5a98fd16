/*
 * Keeps the carried kinds as pointers: the Id decides whether a call acts at all, the address
 * decides which entry is erased. The list changes before the event is raised, so a handler calling
 * back meets the new state.
 */
#include "Character/Inventory.h"

#include <algorithm>

#include "Data/ObjectData.h"

bool Inventory::Lists(const std::string& id) const {
  return std::any_of(_objectsList.begin(), _objectsList.end(), [&](const ObjectData* d) { return d->Id() == id; });
}

void Inventory::AddObject(ObjectData& objectData) {
  if (Lists(objectData.Id())) return;
  _objectsList.push_back(&objectData);
  AddItemEvent.Raise(&objectData);
}

void Inventory::RemoveObject(ObjectData& objectData) {
  if (!Lists(objectData.Id())) return;
  if (auto at = std::find(_objectsList.begin(), _objectsList.end(), &objectData); at != _objectsList.end()) {
    _objectsList.erase(at);
  }
  RemoveItemEvent.Raise(&objectData);
}
