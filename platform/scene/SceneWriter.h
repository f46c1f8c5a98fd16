#pragma once

#include <string>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

// Writes scene objects in the scene-file format that SceneReader reads: objects in hierarchy
// order, every declared field of every component, ids numbered from 1 in that order. Reading
// the text gives the same scene. Throws std::invalid_argument for what the format cannot hold: a
// component type that is not registered, or a reference to an object that is neither written
// nor an asset.
class SceneWriter {
 public:
  static std::string Write(const std::vector<SceneObject*>& roots, const std::string& defaultInput = {});
  // The engine's loaded scene.
  static std::string Write(const Engine& engine, const std::string& defaultInput = {});
};

}  // namespace platform
