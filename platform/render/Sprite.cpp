/*
 * Registers sprites as an asset kind read from JSON through their declared size and image.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Fields.h"
#include "platform/scene/AssetRegistry.h"

namespace platform {

static const RegisterAssetKind<Sprite> kind;

void Sprite::DeclareFields(FieldVisitor& fields) {
  fields("size", size_);
  fields("image", image_);
}

}  // namespace platform
