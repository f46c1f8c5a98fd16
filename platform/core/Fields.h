#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class FieldVisitor;
struct FieldRef;

// A reference field (Ref<T>), seen without its T.
struct RefField {
  void* ref = nullptr;
  const std::type_info* type = nullptr;
  // Points the reference at `target`; false when the target is not a T.
  bool (*assign)(void* ref, Object* target) = nullptr;
  // The referred object, when live.
  Object* (*get)(const void* ref) = nullptr;
  void (*setName)(void* ref, const char* name) = nullptr;
};

// An enumeration field, read and written as its integer value.
struct EnumField {
  void* value = nullptr;
  int (*get)(const void* value) = nullptr;
  void (*set)(void* value, int v) = nullptr;
};

// A list field (std::vector<X> of any field kind).
struct ListField {
  void* list = nullptr;
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t n) = nullptr;
  FieldRef (*element)(void* list, std::size_t i) = nullptr;
};

// A nested record: a plain type with its own `void DeclareFields(FieldVisitor&)`.
struct RecordField {
  void* record = nullptr;
  void (*declare)(void* record, FieldVisitor& fields) = nullptr;
};

struct FieldRef {
  std::variant<bool*, int*, float*, std::uint32_t*, std::string*, Vector2*, Vector3*, Vector4*, Quaternion*,
               EnumField, RefField, ListField, RecordField>
      value;
};

template <class T>
FieldRef MakeFieldRef(T& field);

template <class T>
concept DeclaresFields = requires(T& t, FieldVisitor& v) { t.DeclareFields(v); };

// Receives a component's (or record's) scene-set fields, each by its own name. The one
// declaration serves the scene loader, template copies and debug dumps.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(const char* name, T& field) {
    Visit(name, MakeFieldRef(field));
  }

  virtual void Visit(const char* name, FieldRef field) = 0;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
}  // namespace detail

template <class T>
FieldRef MakeFieldRef(T& field) {
  if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    RefField r;
    r.ref = &field;
    r.type = &typeid(Target);
    r.assign = [](void* ref, Object* target) {
      auto& typed = *static_cast<Ref<Target>*>(ref);
      if (!target) {
        typed.Reset();
        return true;
      }
      Target* t = dynamic_cast<Target*>(target);
      if (!t) return false;
      typed = Ref<Target>(t);
      return true;
    };
    r.get = [](const void* ref) -> Object* {
      Target* t = static_cast<const Ref<Target>*>(ref)->Get();
      if constexpr (std::is_base_of_v<Object, Target>) {
        return t;
      } else {
        return dynamic_cast<Object*>(t);
      }
    };
    r.setName = [](void* ref, const char* name) { static_cast<Ref<Target>*>(ref)->SetFieldName(name); };
    return FieldRef{r};
  } else if constexpr (detail::IsVector<T>::value) {
    using Element = typename detail::IsVector<T>::Element;
    ListField l;
    l.list = &field;
    l.size = [](const void* list) { return static_cast<const std::vector<Element>*>(list)->size(); };
    l.resize = [](void* list, std::size_t n) { static_cast<std::vector<Element>*>(list)->resize(n); };
    l.element = [](void* list, std::size_t i) { return MakeFieldRef((*static_cast<std::vector<Element>*>(list))[i]); };
    return FieldRef{l};
  } else if constexpr (std::is_enum_v<T>) {
    EnumField e;
    e.value = &field;
    e.get = [](const void* v) { return static_cast<int>(*static_cast<const T*>(v)); };
    e.set = [](void* v, int x) { *static_cast<T*>(v) = static_cast<T>(x); };
    return FieldRef{e};
  } else if constexpr (DeclaresFields<T>) {
    RecordField r;
    r.record = &field;
    r.declare = [](void* record, FieldVisitor& v) { static_cast<T*>(record)->DeclareFields(v); };
    return FieldRef{r};
  } else {
    return FieldRef{&field};
  }
}

// A field whose value does not fit what else the component holds, found by a component's own
// check after its fields were read; the scene reader refuses the file with it.
class FieldError : public std::runtime_error {
 public:
  FieldError(std::string field, const std::string& problem) : std::runtime_error(problem), field_(std::move(field)) {}
  const std::string& Field() const { return field_; }

 private:
  std::string field_;
};

// Gives every reference field of a component its declared name, for MissingReference.
void NameReferenceFields(class Component& component);

}  // namespace platform
