#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  // Released slots, taken back last first. Kept apart from the slots so that taking one does not
  // wait on reading the previous one.
  std::vector<std::uint32_t> freeSlots;

  ObjectId Acquire(Object* object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    return ObjectId{index, slots[index].generation};
  }

  void Release(ObjectId id) {
    if (!Holds(id)) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots.push_back(id.index);
  }

  bool Holds(ObjectId id) const {
    return id.index != 0 && id.index < slots.size() && slots[id.index].generation == id.generation;
  }
};

// Never destroyed: references held by statics must stay testable until the process ends.
HandleTable& Table() {
  static HandleTable* table = new HandleTable();
  return *table;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)), id_(Table().Acquire(this)) {}

Object::~Object() { Table().Release(id_); }

void Object::MarkDestroyed() { Table().Release(id_); }

bool Object::IsLive(ObjectId id) { return Table().Holds(id); }

Object* Object::Find(ObjectId id) {
  HandleTable& t = Table();
  return t.Holds(id) ? t.slots[id.index].object : nullptr;
}

}  // namespace platform
