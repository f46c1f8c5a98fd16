/*
 * Reads a list of scene paths and registers the scenes with the engine in list order. Register
 * first checks the whole list, then loads every scene under one batch, and only then registers, so
 * a refused list or scene leaves the engine's build list as it was. Its last stage goes through
 * Add, whose own load then finds the file already in the store.
 */
#include "platform/scene/BuildList.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneFile.h"

namespace platform {
namespace {

std::vector<std::string> ReadScenePaths(const AssetStore& store, const std::string& listPath) {
  const JsonDocument document = store.ReadJson(listPath);
  const JsonValue list = document.Root();
  const DataLocation where{listPath, {}, {}, {}, {}};
  const auto scenes = list.Find("scenes");
  // The size test refuses extra keys, as in { "scenes": [], "other": 1 }.
  if (!scenes || list.Size() != 1) RefuseValue(where, "an object with one key, \"scenes\"", list);
  if (!scenes->IsArray()) RefuseValue(AtKey(where, "scenes"), "an array of scene paths", *scenes);
  std::vector<std::string> paths;
  std::size_t i = 0;
  for (const JsonValue entry : scenes->Items()) {
    const DataLocation at{listPath, {}, {}, "scenes[" + std::to_string(i) + "]", "/scenes/" + std::to_string(i)};
    ++i;
    if (!entry.IsString()) RefuseValue(at, "a scene path", entry);
    // A file name ends at a NUL, so "Demo.scene\u0000x.scene" would open another file than it names.
    if (entry.String().find('\0') != std::string_view::npos) throw LoadError(at, "a scene path holds a NUL character");
    // Normalized before the comparison below, so "Assets/A/../B.scene" counts as a repeat of
    // "Assets/B.scene".
    const std::string path = AssetStore::Normal(std::string(entry.String()));
    if (!path.ends_with(".scene")) throw LoadError(at, "a scene file's name ends in .scene");
    for (const std::string& earlier : paths) {
      if (earlier == path) throw LoadError(at, path + " is listed twice");
    }
    paths.push_back(path);
  }
  return paths;
}

}  // namespace

void BuildList::Register(Engine& engine, const std::string& listPath) {
  AssetStore& store = engine.System<AssetStore>();
  const std::vector<std::string> paths = ReadScenePaths(store, listPath);
  {
    // Each Load keeps its own result; this outer batch is what drops the first two newly loaded
    // scenes when the third is refused.
    AssetStore::Batch batch(store);
    for (const std::string& path : paths) store.Load<SceneFile>(path);
    batch.Keep();
  }
  for (const std::string& path : paths) Add(engine, path);
}

int BuildList::Add(Engine& engine, const std::string& scenePath) {
  const std::string path = AssetStore::Normal(scenePath);
  if (const int index = engine.SceneIndex(path); index >= 0) return index;
  // Loaded before registering, so a refused file throws without taking a build index.
  engine.System<AssetStore>().Load<SceneFile>(path);
  // Looked up at each build: the store keeps the file for the engine's whole life.
  return engine.RegisterScene(path, [path](Engine& e) { e.System<AssetStore>().Load<SceneFile>(path).Build(e); });
}

}  // namespace platform
