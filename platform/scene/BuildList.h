#pragma once

#include <string>

namespace platform {

class Engine;

// The build's scene list: a project file { "scenes": ["Assets/_Scenes/<Name>.scene", ...] } whose
// order gives the build indices. Each scene is registered with the engine under its path and
// built from its file, read once through the engine's asset store.
class BuildList {
 public:
  static constexpr const char* kPath = "Assets/build.json";

  // Reads the list and every scene on it, then registers them in list order. Throws LoadError,
  // registering none, when the list or any of its scenes is refused.
  static void Register(Engine& engine, const std::string& listPath = kPath);
  // Reads one scene file now and registers it at the end of the build list, unless it is on it
  // already; its build index. Throws LoadError for a refused file.
  static int Add(Engine& engine, const std::string& scenePath);
};

}  // namespace platform
