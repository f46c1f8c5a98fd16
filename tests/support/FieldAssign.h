/*
 * AssignField hands a one-use visitor to the component's DeclareFields; the visitor skips fields
 * of other names and passes the named one to Assign, which picks a branch at compile time from the
 * value's type and then checks that the field holds the matching kind. Found and assigned are kept
 * apart, so an unknown name and a value of the wrong kind come back as different outcomes.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

// Sets a component's scene-set field by its declared name, through the declaration the scene
// loader reads. Free of any test framework, so benchmarks can build scenes with it too.
namespace scene_fields {

// The declared field names of a record, to tell that a value fits a record field.
class NameCollector final : public platform::FieldVisitor {
 public:
  void Visit(const char* name, platform::FieldRef) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

template <class T>
bool Assign(platform::FieldRef& field, const T& value) {
  if constexpr (platform::DeclaresFields<T>) {
    auto* record = std::get_if<platform::RecordField>(&field.value);
    if (!record) return false;
    NameCollector target, given;
    record->declare(record->record, target);
    T copy = value;
    copy.DeclareFields(given);
    // Names are compared in order, so the same names declared in another order are refused too.
    if (target.names != given.names) return false;
    *static_cast<T*>(record->record) = value;
    return true;
  } else if constexpr (std::is_pointer_v<T>) {
    auto* ref = std::get_if<platform::RefField>(&field.value);
    if (!ref) return false;
    platform::Object* target = nullptr;
    if (value) {
      if constexpr (std::is_base_of_v<platform::Object, std::remove_pointer_t<T>>) {
        target = const_cast<platform::Object*>(static_cast<const platform::Object*>(value));
      } else {
        // A pointer type not derived from Object, such as an interface, is cross-cast at run time;
        // the target is null when the pointed-to instance is no Object.
        target = dynamic_cast<platform::Object*>(value);
      }
    }
    return ref->assign(ref->ref, target);
  } else if constexpr (IsList<T>::value) {
    auto* list = std::get_if<platform::ListField>(&field.value);
    if (!list) return false;
    // Resized before any element is tried: an empty value empties the list, and a refused element
    // leaves the new size with the earlier elements already written.
    list->resize(list->list, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      platform::FieldRef element = list->element(list->list, i);
      if (!Assign(element, value[i])) return false;
    }
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    auto* e = std::get_if<platform::EnumField>(&field.value);
    if (!e) return false;
    e->set(e->value, static_cast<int>(value));
    return true;
  } else {
    // The type must match exactly: an int offered to a float field is refused, not converted.
    auto* plain = std::get_if<T*>(&field.value);
    if (!plain) return false;
    **plain = value;
    return true;
  }
}

enum class Outcome { Set, NoSuchField, WrongKind };

template <class T>
class Setter final : public platform::FieldVisitor {
 public:
  Setter(const std::string& name, const T& value) : name_(name), value_(value) {}
  void Visit(const char* name, platform::FieldRef field) override {
    if (name_ != name) return;
    found = true;
    assigned = Assign(field, value_);
  }
  bool found = false;
  bool assigned = false;

 private:
  std::string name_;
  // Refers to the caller's value, so a setter must not outlive it.
  const T& value_;
};

}  // namespace scene_fields

template <class T>
scene_fields::Outcome AssignField(platform::Component& component, const std::string& name, const T& value) {
  scene_fields::Setter<T> setter(name, value);
  component.DeclareFields(setter);
  platform::NameReferenceFields(component);
  if (!setter.found) return scene_fields::Outcome::NoSuchField;
  return setter.assigned ? scene_fields::Outcome::Set : scene_fields::Outcome::WrongKind;
}
