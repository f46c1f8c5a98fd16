#pragma once

#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/SceneContent.h"

namespace platform {

class AssetStore;
class Engine;

// A level: a scene file ("Assets/_Scenes/<Name>.scene") read once and kept, so that every load
// of it, a reload included, builds the same objects and cannot fail half-way.
class SceneFile final : public Asset {
 public:
  const SceneContent& Content() const { return *content_; }
  // The input timeline the level names for headless runs, or "".
  const std::string& DefaultInput() const { return content_->DefaultInput(); }
  // Builds a fresh copy of the level's objects into the engine; for use inside a scene builder.
  void Build(Engine& engine) const { content_->Build(engine); }

  // The asset kind's loader.
  static void Load(SceneFile& file, AssetStore& store);

 private:
  std::unique_ptr<SceneContent> content_;
};

}  // namespace platform
