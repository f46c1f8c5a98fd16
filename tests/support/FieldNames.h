#pragma once

#include <string>
#include <vector>

#include "platform/core/Fields.h"

// The names of the fields a component declares, in declaration order.
class FieldNames final : public platform::FieldVisitor {
 public:
  std::vector<std::string> names;
  void Visit(const char* name, platform::FieldRef) override { names.emplace_back(name); }
};
