#pragma once

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/SceneContent.h"

namespace platform {

class AssetStore;
class SceneObject;
class Transform;

// A scene object template: a file in the scene-file format holding exactly one root object (with
// its children), kept outside the running scene and copied by Instantiate.
class ObjectTemplate final : public Object {
 public:
  const SceneObject& Root() const { return *content_->Roots().front(); }

  // Fills the asset from its file (the asset kind's filler).
  static void Fill(ObjectTemplate& asset, const std::string& path, AssetStore& store);

 private:
  std::unique_ptr<SceneContent> content_;
};

// A copy of the template's object under `parent` (the scene root when null), keeping the
// template's local pose relative to that parent; see Instantiate(const SceneObject&, Transform*).
SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);

}  // namespace platform
