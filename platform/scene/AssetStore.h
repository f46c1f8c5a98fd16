#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/JsonDocument.h"

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace platform {

class Engine;

// The engine's data assets, by project path, of the kinds in AssetRegistry. Each file is loaded
// once per run, on its first request, and shared from then on: changes made to an asset at run
// time last until the engine ends, across scene loads. An asset is named after its file without
// the extension.
class AssetStore final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Assets;

  explicit AssetStore(Engine& engine);
  ~AssetStore() override;

  void OnPhase(EnginePhase) override {}
  Engine& EngineRef() const { return *engine_; }

  // The folder that project paths ("Assets/...") start from: ProjectFolder::Root() until set.
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  std::filesystem::path Root() const;
  // The file of a project path. Throws LoadError naming the path when it leaves the project by its
  // text or leaves its top folder through a symbolic link (ProjectFolder::ResolvesInside).
  std::filesystem::path FileOf(const std::string& path) const;
  // The whole text of a project file. Throws LoadError naming the path when it cannot be read, is
  // not a regular file or holds more than TextFile::kMaxBytes.
  std::string ReadText(const std::string& path) const;
  // A project file parsed as JSON. Throws LoadError with the line and column of a syntax error.
  JsonDocument ReadJson(const std::string& path, RepeatedKeys repeats = RepeatedKeys::RefusedByParse) const;

  // The asset at `path` as a T, loaded on first request. Throws LoadError for a kind that is not
  // registered, a missing or bad file, or a file loaded before as another kind. A failed load
  // keeps nothing that it loaded.
  template <class T>
  T& Load(const std::string& path) {
    static_assert(std::is_base_of_v<Object, T>, "an asset kind is a platform Object");
    return static_cast<T&>(Load(path, typeid(T)));
  }
  Object& Load(const std::string& path, const std::type_info& kind);
  // The asset loaded from `path`, or null.
  Object* Find(const std::string& path) const;
  // The path an asset was loaded from, or null for an object that is not one of this store's.
  const std::string* PathOf(const Object& asset) const;
  std::size_t Count() const { return assets_.size(); }

  // Assets loaded while a batch lives are dropped again when it ends without Keep(), so a refused
  // file leaves nothing of itself behind.
  class Batch {
   public:
    explicit Batch(AssetStore& store) : store_(store), mark_(store.assets_.size()) {}
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void Keep() { kept_ = true; }

   private:
    AssetStore& store_;
    std::size_t mark_;
    bool kept_ = false;
  };

  // Project paths are compared in their normal form: "Assets/A/../B.asset" is "Assets/B.asset".
  static std::string Normal(const std::string& path);

 private:
  struct Entry {
    std::string path;
    std::unique_ptr<Object> owned;  // null for a part, which its whole owns
    Object* asset;
  };
  Object& Enter(const std::string& path, std::unique_ptr<Object> asset);
  void EnterPart(const std::string& path, Object& part);
  void DropSince(std::size_t mark);

  Engine* engine_;
  std::filesystem::path root_;
  std::vector<Entry> assets_;  // in load order
  std::unordered_map<std::string, Object*> byPath_;
  std::unordered_map<const Object*, std::string> pathOf_;
  std::vector<std::string> loading_;  // one-step loads under way, to refuse a file that needs itself
};

}  // namespace platform
