#include "platform/render/Renderer.h"

#include "platform/core/Fields.h"

namespace platform {

void Renderer::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("materials", materials_);
}

}  // namespace platform
