/*
 * Compares a tree variable with a configured value. DeclareFields exposes the operand and the
 * comparison name, CheckVariables rejects combinations that OnTick cannot evaluate, and OnTick
 * turns the result into Success or Failure.
 */
#include "platform/behaviour/CompareSharedVariable.h"

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Fields.h"

namespace platform {
namespace {

static const RegisterTask<CompareSharedVariable> registration("CompareSharedVariable", "Utility");

bool IsOrdering(const std::string& comparison) {
  return comparison == "less" || comparison == "lessOrEqual" || comparison == "greater" ||
         comparison == "greaterOrEqual";
}

// Reads any kind other than Int as a float, so callers must first rule out non-numeric kinds, as
// CheckVariables does for orderings.
float Number(const TreeVariable& v) {
  return v.Kind() == VariableKind::Int ? static_cast<float>(v.intValue) : v.floatValue;
}

}  // namespace

void CompareSharedVariable::DeclareFields(FieldVisitor& fields) {
  operand_.DeclareFields(fields, "compareTo");
  fields("comparison", comparison_);
}

void CompareSharedVariable::CheckVariables(const TreeVariables& variables) const {
  operand_.Check(variables, "compareTo");
  // The spelling must be checked here because the last branch of OnTick treats every unrecognised
  // name as greaterOrEqual.
  if (comparison_ != "equal" && comparison_ != "notEqual" && !IsOrdering(comparison_)) {
    throw FieldError("comparison", "not a comparison: '" + comparison_ +
                                       "' (equal, notEqual, less, lessOrEqual, greater, greaterOrEqual)");
  }
  // The operand is checked above before its kind is used to decide whether an ordering makes
  // sense.
  const VariableKind kind = operand_.Value().Kind();
  if (IsOrdering(comparison_) && kind != VariableKind::Float && kind != VariableKind::Int) {
    throw FieldError("comparison", "a " + operand_.Value().kind + " variable compares only with equal or notEqual");
  }
}

TaskStatus CompareSharedVariable::OnTick() {
  const TreeVariable& variable = operand_.Variable(*this);
  const TreeVariable& value = operand_.Value();
  bool holds = false;
  if (comparison_ == "equal") {
    holds = variable.SameValueAs(value);
  } else if (comparison_ == "notEqual") {
    holds = !variable.SameValueAs(value);
  } else {
    // Both sides become floats, so one path serves both numeric kinds: an int 3 under "less"
    // against 4 tests 3.0 < 4.0.
    const float a = Number(variable), b = Number(value);
    holds = comparison_ == "less"          ? a < b
            : comparison_ == "lessOrEqual" ? a <= b
            : comparison_ == "greater"     ? a > b
                                           : a >= b;
  }
  return holds ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace platform
