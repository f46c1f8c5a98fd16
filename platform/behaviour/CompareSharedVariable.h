#pragma once

#include <string>

#include "platform/behaviour/ConditionalTask.h"
#include "platform/behaviour/VariableOperand.h"

namespace platform {

// Succeeds while a shared variable compares with a value as `comparison` says: "equal" (the
// default) or "notEqual" for every kind; "less", "lessOrEqual", "greater", "greaterOrEqual" for
// float and int variables.
class CompareSharedVariable : public ConditionalTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  void CheckVariables(const TreeVariables& variables) const override;
  TaskStatus OnTick() override;

 private:
  VariableOperand operand_;
  std::string comparison_ = "equal";
};

}  // namespace platform
