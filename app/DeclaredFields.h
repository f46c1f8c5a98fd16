#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

// A component's declared field of that name, as a debug dump sees it.
std::optional<platform::FieldRef> FieldOf(platform::Component& component, const char* name);

// The live object a reference field of `component` refers to, or null.
template <class T>
T* RefFieldOf(platform::Component& component, const char* name) {
  const std::optional<platform::FieldRef> field = FieldOf(component, name);
  const auto* ref = field ? std::get_if<platform::RefField>(&field->value) : nullptr;
  return ref ? dynamic_cast<T*>(ref->get(ref->ref)) : nullptr;
}

// The first live entry of a list of references of `component`, or null.
template <class T>
T* FirstOfList(platform::Component& component, const char* name) {
  const std::optional<platform::FieldRef> field = FieldOf(component, name);
  const auto* list = field ? std::get_if<platform::ListField>(&field->value) : nullptr;
  if (!list) return nullptr;
  for (std::size_t i = 0; i < list->size(list->list); ++i) {
    platform::FieldRef element = list->element(list->list, i);
    const auto* ref = std::get_if<platform::RefField>(&element.value);
    if (T* t = ref ? dynamic_cast<T*>(ref->get(ref->ref)) : nullptr) return t;
  }
  return nullptr;
}
