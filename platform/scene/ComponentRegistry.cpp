/*
 * Keeps one table of entries ordered by name and an index from C++ type to those same entries, so
 * lookups by either reach the same data. Instance builds the table on first use, so registrations
 * made during static initialisation can run in any order.
 */
#include "platform/scene/ComponentRegistry.h"

namespace platform {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(Entry entry) {
  std::string name = entry.name;
  const Entry& stored = entries_[std::move(name)] = std::move(entry);
  // byType_ can hold this address because map nodes stay put when other entries are added.
  if (stored.type) byType_[std::type_index(*stored.type)] = &stored;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Get(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

std::vector<std::string> ComponentRegistry::MissingRequirements(const Entry& entry, const SceneObject& object) {
  std::vector<std::string> missing;
  for (const auto& [kind, present] : entry.requires_) {
    if (!present(object)) missing.push_back(kind);
  }
  return missing;
}

}  // namespace platform
