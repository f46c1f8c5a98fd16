/*
 * Adds a destination field to the shared movement fields; the base class does the steering.
 */
#include "platform/behaviour/MoveTo.h"

#include "platform/behaviour/TaskRegistry.h"

namespace platform {

static const RegisterTask<MoveTo> registration("MoveTo", "Movement");

void MoveTo::DeclareFields(FieldVisitor& fields) {
  MovementTask::DeclareFields(fields);
  fields("position", position_);
}

}  // namespace platform
