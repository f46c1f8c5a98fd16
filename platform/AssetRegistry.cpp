/*
 * Maps C++ types to the factory and loader of their asset kind, and fills an asset's declared
 * fields from its JSON file.
 */
#include "platform/AssetRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/AssetStore.h"
#include "platform/FieldReader.h"
#include "platform/LoadError.h"

namespace platform {

AssetRegistry& AssetRegistry::Instance() {
  // Built on first call, so registrations running during static initialisation find it ready
  // whatever their order.
  static AssetRegistry registry;
  return registry;
}

void AssetRegistry::Add(Kind kind) {
  const std::type_index type(*kind.type);
  // Adding a type a second time replaces its earlier entry.
  kinds_[type] = std::move(kind);
}

const AssetRegistry::Kind* AssetRegistry::Find(const std::type_info& type) const {
  auto it = kinds_.find(std::type_index(type));
  return it == kinds_.end() ? nullptr : &it->second;
}

void ReadAssetFields(Asset& asset, AssetStore& store) {
  const nlohmann::ordered_json values = store.ReadJson(asset.Path());
  FieldReader reader(values, DataLocation{asset.Path(), {}, {}, {}, {}}, store, nullptr);
  reader.Read(asset);
}

}  // namespace platform
