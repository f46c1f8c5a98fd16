#include "platform/ObjectTemplate.h"

#include "platform/AssetRegistry.h"
#include "platform/AssetStore.h"
#include "platform/LoadError.h"
#include "platform/ObjectCopier.h"
#include "platform/SceneReader.h"

namespace platform {

static const RegisterAssetKind<ObjectTemplate> kind(&ObjectTemplate::Load);

void ObjectTemplate::Load(ObjectTemplate& asset, AssetStore& store) {
  std::unique_ptr<SceneContent> content = SceneReader::Read(store.ReadJson(asset.Path()), asset.Path(), store);
  const DataLocation where{asset.Path(), {}, {}, {}, "/objects"};
  if (content->Roots().size() != 1) {
    throw LoadError(where, "a template holds exactly one root object, not " + std::to_string(content->Roots().size()));
  }
  if (!content->DefaultInput().empty()) throw LoadError(DataLocation{asset.Path(), {}, {}, {}, "/input"}, "a template names no input timeline");
  asset.content_ = std::move(content);
}

SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent) {
  return Instantiate(original.Root(), parent);
}

}  // namespace platform
