#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

// Makes components from their type names, for scene data. Each component type registers once,
// with the sibling kinds it requires on its object, whether an object may carry only one of it,
// and a check of its scene-set fields that the loader runs once the whole file is read.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  // Whether an object carries a component of the required kind.
  using Requirement = std::function<bool(const SceneObject&)>;
  // What is wrong with a component whose fields are all read, or "".
  using Check = std::string (*)(const Component&);

  struct Entry {
    std::string name;
    const std::type_info* type = nullptr;
    Factory make;
    std::vector<std::pair<std::string, Requirement>> requires_;
    bool onePerObject = false;
    Check check = nullptr;
  };

  static ComponentRegistry& Instance();

  void Add(Entry entry);
  const Entry* Get(std::string_view name) const;
  // The entry of a component's own (most derived) type, or null when it is not registered.
  const Entry* Find(const std::type_info& type) const;
  std::vector<std::string> Names() const;

  // Names of the required kinds missing on `object` for a component of the entry's type.
  static std::vector<std::string> MissingRequirements(const Entry& entry, const SceneObject& object);

 private:
  std::map<std::string, Entry, std::less<>> entries_;
  std::unordered_map<std::type_index, const Entry*> byType_;
};

// Registration options: at most one such component on an object (a second is refused by the
// loader, and adding one at run time logs and hands back the first), and a field check.
struct OnePerObjectOption {};
inline constexpr OnePerObjectOption OnePerObject{};
struct CheckOption {
  ComponentRegistry::Check check;
};
inline CheckOption CheckedBy(ComponentRegistry::Check check) { return {check}; }

// Registration at static-initialisation time:
//   static const platform::RegisterComponent<MoveAction> reg("MoveAction");
//   static const platform::RegisterComponent<Monster>
//       reg("Monster", platform::Requires<TreeRunner>("TreeRunner"), platform::OnePerObject, ...);
template <class T>
struct RegisterComponent {
  template <class... O>
  explicit RegisterComponent(const char* name, O... options) {
    ComponentRegistry::Entry entry;
    entry.name = name;
    entry.type = &typeid(T);
    entry.make = [] { return MakeComponent<T>(); };
    (Apply(entry, options), ...);
    if (entry.onePerObject) SceneObject::LimitToOnePerObject(typeid(T));
    ComponentRegistry::Instance().Add(std::move(entry));
  }

 private:
  static void Apply(ComponentRegistry::Entry& entry, std::pair<std::string, ComponentRegistry::Requirement> r) {
    entry.requires_.push_back(std::move(r));
  }
  static void Apply(ComponentRegistry::Entry& entry, OnePerObjectOption) { entry.onePerObject = true; }
  static void Apply(ComponentRegistry::Entry& entry, CheckOption option) { entry.check = option.check; }
};

template <class T>
std::pair<std::string, ComponentRegistry::Requirement> Requires(const char* name) {
  return {name, [](const SceneObject& o) { return o.Find<T>() != nullptr; }};
}

}  // namespace platform
