/*
 * Registers an asset kind whose one declared field is a colour.
 */
#include "platform/Material.h"

#include "platform/AssetRegistry.h"
#include "platform/Fields.h"

namespace platform {

static const RegisterAssetKind<Material> kind;

void Material::DeclareFields(FieldVisitor& fields) { fields("color", color_); }

}  // namespace platform
