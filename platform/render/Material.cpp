/*
 * Registers the material as an asset kind during static initialisation and declares the fields
 * that make up its file.
 */
#include "platform/render/Material.h"

#include "platform/core/Fields.h"
#include "platform/scene/AssetRegistry.h"

namespace platform {

static const RegisterAssetKind<Material> kind;

void Material::DeclareFields(FieldVisitor& fields) {
  fields("color", color_);
  fields("texture", texture_);
  fields("renderTexture", renderTexture_);
  fields("shader", shader_);
}

}  // namespace platform
