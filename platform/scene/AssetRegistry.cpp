/*
 * Holds the asset kinds in one process-wide map keyed by C++ type, where a later Add for the same
 * type replaces the earlier one.
 */
#include "platform/scene/AssetRegistry.h"

namespace platform {

AssetRegistry& AssetRegistry::Instance() {
  // Built on first use, so static registrations in other .cpp files work in whatever order they
  // run.
  static AssetRegistry registry;
  return registry;
}

void AssetRegistry::Add(Kind kind) {
  const std::type_index type(*kind.type);
  kinds_[type] = std::move(kind);
}

const AssetRegistry::Kind* AssetRegistry::Find(const std::type_info& type) const {
  auto it = kinds_.find(std::type_index(type));
  return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace platform
