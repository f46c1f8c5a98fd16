#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

struct HandleTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::uint32_t firstFree = 0;

  ObjectId Acquire(Object* object) {
    std::uint32_t index = firstFree;
    if (index != 0) {
      firstFree = slots[index].nextFree;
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
    slot.nextFree = firstFree;
    firstFree = id.index;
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
