/*
 * Registers an asset kind whose one declared field is its size.
 */
#include "platform/Sprite.h"

#include "platform/AssetRegistry.h"
#include "platform/Fields.h"

namespace platform {

static const RegisterAssetKind<Sprite> kind;

void Sprite::DeclareFields(FieldVisitor& fields) { fields("size", size_); }

}  // namespace platform
