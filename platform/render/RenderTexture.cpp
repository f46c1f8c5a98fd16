/*
 * Makes render textures loadable by path from JSON files that give their width and height.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Fields.h"
#include "platform/scene/AssetRegistry.h"

namespace platform {

static const RegisterAssetKind<RenderTexture> kind;

void RenderTexture::DeclareFields(FieldVisitor& fields) {
  fields("width", width_);
  fields("height", height_);
}

}  // namespace platform
