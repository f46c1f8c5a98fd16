/*
 * Loads an asset holding a single object tree, from which copies are made on demand. Fill checks
 * the content before handing it over, so a refused file leaves the asset as it was.
 */
#include "platform/ObjectTemplate.h"

#include "platform/AssetRegistry.h"
#include "platform/AssetStore.h"
#include "platform/LoadError.h"
#include "platform/ObjectCopier.h"
#include "platform/SceneReader.h"

namespace platform {

static const RegisterAssetKind<ObjectTemplate> kind(&ObjectTemplate::Fill);

void ObjectTemplate::Fill(ObjectTemplate& asset, const std::string& path, AssetStore& store) {
  std::unique_ptr<SceneContent> content = SceneReader::Read(store.ReadJson(path), path, store);
  // No root and several roots are both refused, since Instantiate copies one root and returns one
  // object.
  if (content->Roots().size() != 1) {
    throw LoadError(DataLocation{path, {}, {}, {}, "/objects"},
                    "a template holds exactly one root object, not " + std::to_string(content->Roots().size()));
  }
  if (!content->DefaultInput().empty()) {
    throw LoadError(DataLocation{path, {}, {}, {}, "/input"}, "a template names no input timeline");
  }
  asset.content_ = std::move(content);
}

SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent) {
  return Instantiate(original.Root(), parent);
}

}  // namespace platform
