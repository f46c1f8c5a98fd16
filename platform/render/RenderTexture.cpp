/*
 * Makes render textures loadable from JSON and checks both sides once the fields are read, so a
 * bad size fails the load instead of leaving a texture of that size in the store.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Fields.h"
#include "platform/scene/AssetRegistry.h"

namespace platform {
namespace {

// Both bounds are allowed: 1 and 4096 pass, 0 and 4097 throw.
void CheckSide(const std::string& path, const char* field, int pixels) {
  if (pixels < RenderTexture::kMinSide || pixels > RenderTexture::kMaxSide) {
    throw LoadError(DataLocation{path, {}, {}, field, {}},
                    std::to_string(pixels) + " pixels is outside " + std::to_string(RenderTexture::kMinSide) + ".." +
                        std::to_string(RenderTexture::kMaxSide));
  }
}

void ReadRenderTexture(RenderTexture& texture, const std::string& path, AssetStore& store) {
  ReadJsonAsset(texture, path, store);
  CheckSide(path, "width", texture.Width());
  CheckSide(path, "height", texture.Height());
}

}  // namespace

static const RegisterAssetKind<RenderTexture> kind(&ReadRenderTexture);

void RenderTexture::DeclareFields(FieldVisitor& fields) {
  fields("width", width_);
  fields("height", height_);
}

}  // namespace platform
