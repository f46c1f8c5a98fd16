/*
 * Copies the operand's value into the tree's own variable, where other tasks bound to that
 * variable read it.
 */
#include "platform/behaviour/SetSharedVariable.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<SetSharedVariable> registration("SetSharedVariable", "Utility");

TaskStatus SetSharedVariable::OnTick() {
  operand_.Variable(*this).SetValueFrom(operand_.Value());
  return TaskStatus::Success;
}

}  // namespace platform
