#pragma once

#include <string>

#include "platform/core/Fields.h"

// A named state value, kept as plain data.
struct ObjectStateData {
  std::string UniqueName;
  int State = 0;

  ObjectStateData() = default;
  ObjectStateData(std::string uniqueName, int state);

  void DeclareFields(platform::FieldVisitor& f);
};
