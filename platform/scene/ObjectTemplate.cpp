/*
 * Loads a template from a file in the scene format and copies its object on request. Fill runs the
 * common scene reader, then refuses what a scene may hold but a template may not.
 */
#include "platform/scene/ObjectTemplate.h"

#include "platform/scene/AssetRegistry.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/SceneReader.h"

namespace platform {

static const RegisterAssetKind<ObjectTemplate> kind(&ObjectTemplate::Fill);

void ObjectTemplate::Fill(ObjectTemplate& asset, const std::string& path, AssetStore& store) {
  std::unique_ptr<SceneContent> content = SceneReader::Read(store.ReadJson(path, RepeatedKeys::RefusedByReader).Root(), path, store);
  // Root() takes the front of this list without a test, so the count is settled here.
  if (content->Roots().size() != 1) {
    throw LoadError(DataLocation{path, {}, {}, {}, "/objects"},
                    "a template holds exactly one root object, not " + std::to_string(content->Roots().size()));
  }
  if (!content->DefaultInput().empty()) {
    throw LoadError(DataLocation{path, {}, {}, {}, "/input"}, "a template names no input timeline");
  }
  // Reached only after both checks, so a refused file leaves the asset's content as it was.
  asset.content_ = std::move(content);
}

SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent) {
  return Instantiate(original.Root(), parent);
}

}  // namespace platform
