#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {

class Engine;
class Transform;

// Scene objects read from a file and held outside the running scene: never active, no hook ever
// runs on them. A scene or a template is built by copying them into the engine.
class SceneContent {
 public:
  explicit SceneContent(Engine& engine) : engine_(&engine) {}
  SceneContent(const SceneContent&) = delete;
  SceneContent& operator=(const SceneContent&) = delete;

  // A new held object, a root or the last child of `parent` (another held object).
  SceneObject& CreateObject(std::string name, Transform* parent);
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Copies every root, in order, into the engine's scene (references between them point at the
  // copies). Inside a scene builder the creation hooks run once the builder returns.
  void Build(Engine& engine) const;

  // The input timeline a level names for headless runs, or "".
  const std::string& DefaultInput() const { return defaultInput_; }
  void SetDefaultInput(std::string path) { defaultInput_ = std::move(path); }

 private:
  Engine* engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // parents before children
  std::vector<SceneObject*> roots_;
  std::string defaultInput_;
};

}  // namespace platform
