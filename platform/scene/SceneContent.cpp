/*
 * Owns objects the engine does not list and copies them into an engine on Build.
 */
#include "platform/scene/SceneContent.h"

#include "platform/core/Transform.h"
#include "platform/scene/ObjectCopier.h"

namespace platform {

SceneObject& SceneContent::CreateObject(std::string name, Transform* parent) {
  // Made outside the engine's lists, so the engine never activates it.
  objects_.push_back(std::make_unique<SceneObject>(*engine_, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent) {
    object.GetTransform().SetParent(parent, false);
  } else {
    roots_.push_back(&object);
  }
  return object;
}

void SceneContent::Build(Engine& engine) const {
  // One copier takes all roots and finishes once, so a reference from one root's subtree into
  // another's finds its copy.
  ObjectCopier copier(engine);
  for (const SceneObject* root : roots_) copier.Copy(*root, nullptr);
  copier.Finish();
}

}  // namespace platform
