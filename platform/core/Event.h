#pragma once

#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

namespace detail {
// Writes the error line for a handler that threw: it names the handler's component and object.
void ReportHandlerFailure(const Object* owner, const char* what);
}  // namespace detail

// Multicast event whose handlers are (object, member operation) pairs.
// - A raise runs, in subscription order, exactly the handlers subscribed when it began; handlers
//   added or removed during the raise take part from the next raise on.
// - Subscribing twice runs the handler twice; unsubscribing removes the most recently added
//   matching handler and ignores a missing one.
// - A handler whose owner is a platform object that is no longer live is skipped.
// - A handler that throws costs one error line; the raise goes on with the next handler.
// Raises may nest without limit. The handler list is shared with running raises and copied only
// when it changes during one, so a steady raise allocates nothing.
template <class... Args>
class Event {
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

 public:
  // One (object, member operation) pair, made by Bind. Lets an interface take handlers through
  // virtual operations, where a member-pointer template cannot go.
  class Handler {
   public:
    bool SameAs(const Handler& o) const {
      return target == o.target && invoke == o.invoke && method == o.method;
    }

   private:
    friend class Event;
    Handler() = default;
    void* target = nullptr;
    MethodBytes method{};
    void (*invoke)(const Handler&, Args...) = nullptr;
    const Object* owner = nullptr;
    ObjectId ownerId;
  };

  template <class C>
  static Handler Bind(C* owner, void (C::*method)(Args...)) {
    return MakeHandler(owner, method);
  }

  template <class C>
  void Subscribe(C* owner, void (C::*method)(Args...)) {
    Subscribe(MakeHandler(owner, method));
  }
  void Subscribe(const Handler& handler) { Mutable().push_back(handler); }

  template <class C>
  void Unsubscribe(C* owner, void (C::*method)(Args...)) {
    Unsubscribe(MakeHandler(owner, method));
  }
  void Unsubscribe(const Handler& wanted) {
    if (!list_) return;
    const auto& current = *list_;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (current[i].SameAs(wanted)) {
        auto& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Raise(Args... args) const {
    if (!list_ || list_->empty()) return;
    const std::shared_ptr<const std::vector<Handler>> snapshot = list_;
    for (const Handler& h : *snapshot) {
      if (h.owner && !Object::IsLive(h.ownerId)) continue;
      Invoke(h, args...);
    }
  }

  std::size_t HandlerCount() const { return list_ ? list_->size() : 0; }
  void Clear() { list_.reset(); }

 private:
  static void Invoke(const Handler& h, Args... args) {
    try {
      h.invoke(h, args...);
    } catch (const std::exception& e) {
      detail::ReportHandlerFailure(LiveOwner(h), e.what());
    } catch (...) {
      detail::ReportHandlerFailure(LiveOwner(h), "unknown exception");
    }
  }
  static const Object* LiveOwner(const Handler& h) {
    return h.owner && Object::IsLive(h.ownerId) ? h.owner : nullptr;
  }

  template <class C>
  static Handler MakeHandler(C* owner, void (C::*method)(Args...)) {
    using M = void (C::*)(Args...);
    static_assert(sizeof(M) <= sizeof(MethodBytes), "member pointer too large");
    Handler h;
    h.target = owner;
    std::memcpy(h.method.data(), &method, sizeof(M));
    h.invoke = [](const Handler& self, Args... a) {
      M m;
      std::memcpy(&m, self.method.data(), sizeof(M));
      (static_cast<C*>(self.target)->*m)(a...);
    };
    if constexpr (std::is_base_of_v<Object, C>) {
      h.owner = static_cast<const Object*>(owner);
    } else if constexpr (std::is_polymorphic_v<C>) {
      h.owner = dynamic_cast<const Object*>(owner);
    }
    if (h.owner) h.ownerId = h.owner->Id();
    return h;
  }

  // The list to change: copied first when a running raise still holds it.
  std::vector<Handler>& Mutable() {
    if (!list_) {
      list_ = std::make_shared<std::vector<Handler>>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<std::vector<Handler>>(*list_);
    }
    return const_cast<std::vector<Handler>&>(*list_);
  }

  std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace platform
