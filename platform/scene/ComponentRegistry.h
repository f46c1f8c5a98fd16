#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

// Makes components from their type names, for scene data. Each component type registers once,
// with the sibling kinds it requires on its object.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  // Whether an object carries a component of the required kind.
  using Requirement = std::function<bool(const SceneObject&)>;

  struct Entry {
    std::string name;
    const std::type_info* type = nullptr;
    Factory make;
    std::vector<std::pair<std::string, Requirement>> requires_;
  };

  static ComponentRegistry& Instance();

  void Add(Entry entry);
  const Entry* Get(const std::string& name) const;
  // The entry of a component's own (most derived) type, or null when it is not registered.
  const Entry* Find(const std::type_info& type) const;
  std::vector<std::string> Names() const;

  // Names of the required kinds missing on `object` for a component of type `name`.
  std::vector<std::string> MissingRequirements(const std::string& name, const SceneObject& object) const;

 private:
  std::map<std::string, Entry> entries_;
  std::unordered_map<std::type_index, const Entry*> byType_;
};

// Registration at static-initialisation time:
//   static const platform::RegisterComponent<MoveAction> reg("MoveAction");
//   static const platform::RegisterComponent<Monster>
//       reg("Monster", platform::Requires<TreeRunner>("TreeRunner"), ...);
template <class T>
struct RegisterComponent {
  template <class... R>
  explicit RegisterComponent(const char* name, R... requirements) {
    ComponentRegistry::Entry entry;
    entry.name = name;
    entry.type = &typeid(T);
    entry.make = [] { return std::make_unique<T>(); };
    (entry.requires_.push_back(requirements), ...);
    ComponentRegistry::Instance().Add(std::move(entry));
  }
};

template <class T>
std::pair<std::string, ComponentRegistry::Requirement> Requires(const char* name) {
  return {name, [](const SceneObject& o) { return o.Find<T>() != nullptr; }};
}

}  // namespace platform
