#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"

class ObjectData;

// The object kinds the player carries, in the order they were picked up (no two with the same
// Id), and the kind now held. The held kind is not tied to the list.
class Inventory {
 public:
  // Raised after a kind has been added to the list; handlers run inside AddObject.
  platform::Event<ObjectData*> AddItemEvent;
  // Raised after a kind has been removed; handlers run inside RemoveObject.
  platform::Event<ObjectData*> RemoveItemEvent;

  // The kind now held, or null.
  ObjectData* ObjectInHands() const { return _objectInHands; }

  // Appends a kind whose Id is not listed yet; a listed Id changes nothing and raises nothing.
  void AddObject(ObjectData& objectData);
  // Once a kind with this Id is listed: drops the first entry that is this very asset (an entry
  // that only shares its Id stays) and raises RemoveItemEvent. An unlisted Id changes nothing.
  void RemoveObject(ObjectData& objectData);
  // Neither raises an event.
  void SetObjectInHands(ObjectData& objectData);
  void FreeHands();

 private:
  bool Lists(const std::string& id) const;
  void Hold(ObjectData* objectData);

  std::vector<ObjectData*> _objectsList;
  ObjectData* _objectInHands = nullptr;
};
