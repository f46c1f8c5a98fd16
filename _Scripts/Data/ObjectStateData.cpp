/*
 * Builds a state record from a name and a number, and declares both fields.
 */
#include "Data/ObjectStateData.h"

#include <utility>

ObjectStateData::ObjectStateData(std::string uniqueName, int state) : UniqueName(std::move(uniqueName)), State(state) {}

void ObjectStateData::DeclareFields(platform::FieldVisitor& f) {
  f("UniqueName", UniqueName);
  f("State", State);
}
