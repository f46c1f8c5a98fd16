#include "platform/Material.h"

#include "platform/Fields.h"

namespace platform {

void Material::DeclareFields(FieldVisitor& fields) { fields("color", color_); }

}  // namespace platform
