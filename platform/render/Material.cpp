/*
 * Fills materials from JSON assets and refuses shader names outside a fixed list. The check
 * belongs to Fill alone: SetShader stores whatever name it is given.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/scene/AssetRegistry.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 2> kShaders = {"", "RedTint"};

}  // namespace

static const RegisterAssetKind<Material> kind(&Material::Fill);

void Material::Fill(Material& material, const std::string& path, AssetStore& store) {
  ReadJsonAsset(material, path, store);
  // Checked after the read, which sets the shader; the match is exact, so "redtint" is refused.
  if (std::ranges::find(kShaders, material.shader_) == kShaders.end()) {
    throw LoadError(AtKey(DataLocation{path, {}, {}, {}, {}}, "shader"),
                    "no shader '" + ShortPrefix(material.shader_) + "' (empty for the standard surface, or RedTint)");
  }
}

void Material::DeclareFields(FieldVisitor& fields) {
  fields("color", color_);
  fields("emissive", emissive_);
  fields("texture", texture_);
  fields("renderTexture", renderTexture_);
  fields("shader", shader_);
}

}  // namespace platform
