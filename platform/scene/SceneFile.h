#pragma once

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/SceneContent.h"

namespace platform {

class AssetStore;
class Engine;

// A level: a scene file ("Assets/_Scenes/<Name>.scene") read once into the asset store and kept,
// so that every load of it, a reload included, builds the same objects and cannot fail half-way.
class SceneFile final : public Object {
 public:
  const SceneContent& Content() const { return *content_; }
  // The input timeline the level names for headless runs, or "".
  const std::string& DefaultInput() const { return content_->DefaultInput(); }
  // Builds a fresh copy of the level's objects into the engine; for use inside a scene builder.
  void Build(Engine& engine) const { content_->Build(engine); }

  // Fills the asset from its file (the asset kind's filler).
  static void Fill(SceneFile& file, const std::string& path, AssetStore& store);

 private:
  std::unique_ptr<SceneContent> content_;
};

}  // namespace platform
