/*
 * Declares the material list after the fields of the behaviour base.
 */
#include "platform/Renderer.h"

#include "platform/Fields.h"

namespace platform {

void Renderer::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("materials", materials_);
}

}  // namespace platform
