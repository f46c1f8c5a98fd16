/*
 * Ties a task's variable name to the tree's variable of that name. Check must have passed before
 * Variable is called, because Variable dereferences the lookup's result without testing it.
 */
#include "platform/behaviour/VariableOperand.h"

#include "platform/behaviour/BehaviourTree.h"
#include "platform/core/Fields.h"

namespace platform {

void VariableOperand::DeclareFields(FieldVisitor& fields, const char* valueField) {
  fields("variable", variable_);
  fields(valueField, value_);
}

void VariableOperand::Check(const TreeVariables& variables, const char* valueField) const {
  const TreeVariable* variable = variables.Find(variable_);
  if (!variable) throw FieldError("variable", "no variable '" + variable_ + "' in this tree");
  if (value_.kind != variable->kind) {
    throw FieldError(std::string(valueField) + ".kind",
                     "variable '" + variable_ + "' is a " + variable->kind + ", so the value's kind must be too");
  }
}

TreeVariable& VariableOperand::Variable(const Task& task) const {
  // Looked up once and then kept, which relies on the tree's variables not moving after loading.
  if (!bound_) bound_ = task.Tree().Variables().Find(variable_);
  return *bound_;
}

}  // namespace platform
