#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

namespace platform {

// Thrown when a reference that is not live is dereferenced. The frame loop's guard turns it
// into an error line naming the component, so one bad reference never stops the game.
class MissingReference : public std::runtime_error {
 public:
  MissingReference(const std::string& typeName, const char* fieldName);
  const std::string& TypeName() const { return typeName_; }
  const std::string& FieldName() const { return fieldName_; }

 private:
  std::string typeName_;
  std::string fieldName_;
};

namespace detail {
template <class T>
ObjectId IdOf(T* p) {
  if (!p) return {};
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<const Object*>(p)->Id();
  } else {
    const Object* o = dynamic_cast<const Object*>(p);
    return o ? o->Id() : ObjectId{};
  }
}
}  // namespace detail

// Non-owning reference to a platform object (or to an interface one implements). It is live
// while set and its object has not been destroyed; testing it is always safe, also after the
// object's memory is gone. A field's own name travels with it into MissingReference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), id_(detail::IdOf(p)) {}
  Ref(T& r) : Ref(&r) {}
  template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  Ref(const Ref&) = default;
  // Assignment changes what is referred to, never the field's name.
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    id_ = other.id_;
    if (!fieldName_) fieldName_ = other.fieldName_;
    return *this;
  }

  bool IsLive() const { return ptr_ != nullptr && Object::IsLive(id_); }
  explicit operator bool() const { return IsLive(); }

  // The object, or null when the reference is not live.
  T* Get() const { return IsLive() ? ptr_ : nullptr; }
  T& Require() const {
    if (!IsLive()) throw MissingReference(TypeNameOf<T>(), fieldName_);
    return *ptr_;
  }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }

  void Reset() {
    ptr_ = nullptr;
    id_ = {};
  }
  ObjectId Id() const { return id_; }

  const char* FieldName() const { return fieldName_; }
  void SetFieldName(const char* name) { fieldName_ = name; }

  // Two references that are not live count as the same.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    const bool a = IsLive(), b = other.IsLive();
    if (!a || !b) return a == b;
    return id_ == other.Id();
  }
  bool operator==(const T* p) const { return *this == Ref(const_cast<T*>(p)); }
  bool operator==(std::nullptr_t) const { return !IsLive(); }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
  const char* fieldName_ = nullptr;
};

}  // namespace platform
