#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Object.h"

// Sets a component's scene-set field by its declared name, through the same declaration the
// scene loader reads, so tests configure private fields as a scene would:
//   SetField(move, "_animTime", 1.0f);
//   SetField(move, "_target", &object->GetTransform());
//   SetField(sequence, "_actions", std::vector<platform::Object*>{a, b});
// A name that is not declared, or a value of the wrong kind, fails the test.
namespace scene_fields {

template <class T>
bool Assign(platform::FieldRef& field, const T& value) {
  if constexpr (std::is_pointer_v<T>) {
    auto* ref = std::get_if<platform::RefField>(&field.value);
    if (!ref) return false;
    platform::Object* target = nullptr;
    if (value) {
      if constexpr (std::is_base_of_v<platform::Object, std::remove_pointer_t<T>>) {
        target = const_cast<platform::Object*>(static_cast<const platform::Object*>(value));
      } else {
        target = dynamic_cast<platform::Object*>(value);
      }
    }
    return ref->assign(ref->ref, target);
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    auto* list = std::get_if<platform::ListField>(&field.value);
    if (!list) return false;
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
    auto* plain = std::get_if<T*>(&field.value);
    if (!plain) return false;
    **plain = value;
    return true;
  }
}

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
  const std::string& name_;
  const T& value_;
};

}  // namespace scene_fields

template <class T>
void SetField(platform::Component& component, const std::string& name, const T& value) {
  scene_fields::Setter<T> setter(name, value);
  component.DeclareFields(setter);
  if (!setter.found) {
    ADD_FAILURE() << component.TypeName() << " declares no field " << name;
  } else if (!setter.assigned) {
    ADD_FAILURE() << "field " << name << " of " << component.TypeName() << " does not take this value";
  }
  platform::NameReferenceFields(component);
}

