#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/LoadError.h"

namespace platform {

// The kinds of data asset that files under Assets/ hold, by C++ type (any platform Object). A
// reference field of a registered kind (Ref<ObjectData>, say) names its asset by path in scene
// data. A kind is either made from its file in one step (Loader), or made empty, entered into the
// store and then filled (Factory and Filler), which lets files refer to each other. A third sort
// is a part of another kind's asset, owned by it (a mixer's groups): its path is the whole's path
// and the part's name, "Assets/Audio/Main.mixer#Voice".
class AssetRegistry {
 public:
  // Loaders and fillers throw LoadError (or any std::exception) for a file they refuse.
  using Loader = std::function<std::unique_ptr<Object>(const std::string& path, AssetStore& store)>;
  using Factory = std::function<std::unique_ptr<Object>()>;
  using Filler = std::function<void(Object& asset, const std::string& path, AssetStore& store)>;
  // The part of that name, or null.
  using PartFinder = std::function<Object*(Object& whole, const std::string& name)>;

  struct Kind {
    std::string name;
    const std::type_info* type = nullptr;
    Loader load;
    Factory make;
    Filler fill;
    const std::type_info* wholeType = nullptr;
    PartFinder findPart;
  };

  static AssetRegistry& Instance();

  void Add(Kind kind);
  const Kind* Find(const std::type_info& type) const;

 private:
  std::unordered_map<std::type_index, Kind> kinds_;
};

// Reads a JSON asset file, an object whose keys are the asset's declared fields, into `asset`.
template <DeclaresFields T>
void ReadJsonAsset(T& asset, const std::string& path, AssetStore& store) {
  const JsonDocument document = store.ReadJson(path);
  const DataLocation where{path, {}, {}, {}, {}};
  FieldReader reader(document.Root(), where, store, nullptr);
  reader.Read(asset);
}

// Registers an asset kind at static-initialisation time, in one line of the kind's .cpp:
//   static const platform::RegisterAssetKind<ObjectData> kind;   // a JSON file of its declared fields
//   static const platform::RegisterAssetKind<SoundClip> kind(    // made by its own loader
//       [](const std::string& path, platform::AssetStore& store) { return SoundClip::Load(store.FileOf(path)); });
//   static const platform::RegisterAssetKind<SceneFile> kind(&SceneFile::Fill);  // filled once in the store
// A loader that returns null refuses the file.
template <class T>
struct RegisterAssetKind {
  RegisterAssetKind() : RegisterAssetKind(&ReadJsonAsset<T>) {}

  template <class F>
  explicit RegisterAssetKind(F function) {
    AssetRegistry::Kind kind;
    kind.name = TypeNameOf<T>();
    kind.type = &typeid(T);
    if constexpr (std::is_invocable_v<F, T&, const std::string&, AssetStore&>) {
      kind.make = [] { return std::make_unique<T>(); };
      kind.fill = [function](Object& asset, const std::string& path, AssetStore& store) {
        function(static_cast<T&>(asset), path, store);
      };
    } else {
      kind.load = [function](const std::string& path, AssetStore& store) -> std::unique_ptr<Object> {
        return function(path, store);
      };
    }
    AssetRegistry::Instance().Add(std::move(kind));
  }
};

// Registers T as a part of assets of kind W, found by name in the whole:
//   static const platform::RegisterAssetPart<MixerGroup, SoundMixer> groupKind(
//       [](const SoundMixer& mixer, const std::string& name) { return mixer.Group(name); });
template <class T, class W>
struct RegisterAssetPart {
  explicit RegisterAssetPart(T* (*find)(const W& whole, const std::string& name)) {
    AssetRegistry::Kind kind;
    kind.name = TypeNameOf<T>();
    kind.type = &typeid(T);
    kind.wholeType = &typeid(W);
    kind.findPart = [find](Object& whole, const std::string& name) -> Object* {
      return find(static_cast<const W&>(whole), name);
    };
    AssetRegistry::Instance().Add(std::move(kind));
  }
};

}  // namespace platform
