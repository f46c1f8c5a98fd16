#pragma once

#include <string>

#include "platform/behaviour/TreeVariable.h"
#include "platform/behaviour/TreeVariables.h"

namespace platform {

class FieldVisitor;
class Task;

// The two fields of the tasks that set or compare a shared variable: the variable's name and a
// value of its kind.   "variable": "Alert", "value": { "kind": "bool", "bool": true }
class VariableOperand {
 public:
  void DeclareFields(FieldVisitor& fields, const char* valueField);
  // Throws FieldError when the variable is missing or the value is of another kind.
  void Check(const TreeVariables& variables, const char* valueField) const;
  // The tree's variable (checked at load, so present).
  TreeVariable& Variable(const Task& task) const;
  const TreeVariable& Value() const { return value_; }

 private:
  std::string variable_;
  TreeVariable value_;
  mutable TreeVariable* bound_ = nullptr;
};

}  // namespace platform
