#pragma once

#include "platform/behaviour/ActionTask.h"
#include "platform/behaviour/VariableOperand.h"

namespace platform {

// Sets a shared variable to a value of its kind and succeeds.
class SetSharedVariable : public ActionTask {
 public:
  void DeclareFields(FieldVisitor& fields) override { operand_.DeclareFields(fields, "value"); }
  void CheckVariables(const TreeVariables& variables) const override { operand_.Check(variables, "value"); }
  TaskStatus OnTick() override;

 private:
  VariableOperand operand_;
};

}  // namespace platform
