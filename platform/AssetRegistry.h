#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/Asset.h"
#include "platform/TypeName.h"

namespace platform {

class AssetStore;

// The kinds of asset that files can hold, by C++ type. A reference field of a registered kind
// (Ref<ObjectData>, say) names its asset by path in scene data.
class AssetRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Asset>()>;
  // Fills a new asset from its file (asset.Path(), read through the store). Throws LoadError
  // naming the file when the data is bad.
  using Loader = std::function<void(Asset& asset, AssetStore& store)>;

  struct Kind {
    std::string name;
    const std::type_info* type = nullptr;
    Factory make;
    Loader load;
  };

  static AssetRegistry& Instance();

  void Add(Kind kind);
  const Kind* Find(const std::type_info& type) const;

 private:
  std::unordered_map<std::type_index, Kind> kinds_;
};

// Reads a JSON asset file: an object whose keys are the asset's declared fields.
void ReadAssetFields(Asset& asset, AssetStore& store);

// Registration of an asset kind at static-initialisation time, in the kind's .cpp:
//   static const platform::RegisterAssetKind<ObjectData> kind;                     // JSON fields
//   static const platform::RegisterAssetKind<AudioClip> kind(&AudioClip::Load);    // own loader
template <class T>
struct RegisterAssetKind {
  RegisterAssetKind() : RegisterAssetKind([](T& asset, AssetStore& store) { ReadAssetFields(asset, store); }) {}

  template <class L>
  explicit RegisterAssetKind(L load) {
    AssetRegistry::Kind kind;
    kind.name = TypeNameOf<T>();
    kind.type = &typeid(T);
    kind.make = [] { return std::make_unique<T>(); };
    kind.load = [load](Asset& asset, AssetStore& store) { load(static_cast<T&>(asset), store); };
    AssetRegistry::Instance().Add(std::move(kind));
  }
};

}  // namespace platform
