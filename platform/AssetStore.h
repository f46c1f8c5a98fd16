#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/EngineSystem.h"

namespace platform {

class Engine;

// The engine's data assets, by project path. Each file is loaded once per run, on its first
// request, and shared from then on: changes made to an asset at run time last until the engine
// ends, across scene loads.
class AssetStore final : public EngineSystem {
 public:
  explicit AssetStore(Engine& engine);
  ~AssetStore() override;

  void OnPhase(EnginePhase) override {}
  Engine& EngineRef() const { return *engine_; }

  // The folder that project paths ("Assets/...") start from; the working folder until set.
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path FileOf(const std::string& path) const { return root_ / path; }
  // The whole text of a project file. Throws LoadError naming the path when it cannot be read.
  std::string ReadText(const std::string& path) const;
  // A project file parsed as JSON. Throws LoadError with the line and column of a syntax error.
  nlohmann::ordered_json ReadJson(const std::string& path) const;
  static nlohmann::ordered_json ParseJson(const std::string& text, const std::string& file);

  // The asset at `path` as a T, loaded on first request. Throws LoadError for a kind that is not
  // registered, a missing or bad file, or a file loaded before as another kind. A failed load
  // keeps nothing that it loaded.
  template <class T>
  T& Load(const std::string& path) {
    return static_cast<T&>(Load(path, typeid(T)));
  }
  Asset& Load(const std::string& path, const std::type_info& kind);
  // The asset loaded from `path`, or null.
  Asset* Find(const std::string& path) const;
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
  void DropSince(std::size_t mark);

  Engine* engine_;
  std::filesystem::path root_;
  std::vector<std::unique_ptr<Asset>> assets_;  // in load order
  std::unordered_map<std::string, Asset*> byPath_;
};

}  // namespace platform
