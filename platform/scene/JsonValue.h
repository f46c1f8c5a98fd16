#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <simdjson.h>

namespace platform {

// A value inside a parsed JsonDocument, valid while the document lives. Copying one copies a
// view, not the value. Numbers keep the kind their text gives: an integer that fits 64 bits is an
// integer (signed, or unsigned from 2^63 on), anything else a float. An object holds each key once
// unless its document left repeats to the reader (RepeatedKeys). A default-made value is null.
class JsonValue {
 public:
  JsonValue() = default;
  explicit JsonValue(simdjson::dom::element element) : element_(element), present_(true) {}

  bool IsNull() const { return !present_ || element_.is_null(); }
  bool IsBool() const { return present_ && element_.is_bool(); }
  bool IsNumber() const { return present_ && element_.is_number(); }
  bool IsSigned() const { return present_ && element_.is_int64(); }
  // An integer of 2^63 or more, which no signed 64-bit integer holds.
  bool IsUnsigned() const { return present_ && element_.type() == simdjson::dom::element_type::UINT64; }
  bool IsString() const { return present_ && element_.is_string(); }
  bool IsArray() const { return present_ && element_.is_array(); }
  bool IsObject() const { return present_ && element_.is_object(); }

  // The value as its kind; each is for a value known to be of that kind.
  bool Bool() const { return element_.get_bool().value_unsafe(); }
  double Number() const { return element_.get_double().value_unsafe(); }
  std::int64_t Signed() const { return element_.get_int64().value_unsafe(); }
  std::uint64_t Unsigned() const { return element_.get_uint64().value_unsafe(); }
  std::string_view String() const { return element_.get_string().value_unsafe(); }

  // Elements of an array or members of an object; 0 for any other value.
  std::size_t Size() const;
  // The (first) member named `key` of an object; nothing for a missing key or a value that is no
  // object.
  std::optional<JsonValue> Find(std::string_view key) const;

  template <class Container>
  class Range;
  using Elements = Range<simdjson::dom::array>;
  using Members = Range<simdjson::dom::object>;
  // An array's elements in order; for an array only.
  Elements Items() const;
  // An object's members in order, as (key, value) pairs; for an object only.
  Members Fields() const;

 private:
  simdjson::dom::element element_;
  bool present_ = false;
};

// An array's or an object's contents, read as values of this document.
template <class Container>
class JsonValue::Range {
 public:
  class Iterator {
   public:
    explicit Iterator(typename Container::iterator at) : at_(at) {}
    auto operator*() const { return Item(*at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    static JsonValue Item(simdjson::dom::element element) { return JsonValue(element); }
    static std::pair<std::string_view, JsonValue> Item(simdjson::dom::key_value_pair member) {
      return {member.key, JsonValue(member.value)};
    }

    typename Container::iterator at_;
  };
  explicit Range(Container container) : container_(container) {}
  Iterator begin() const { return Iterator(container_.begin()); }
  Iterator end() const { return Iterator(container_.end()); }

 private:
  Container container_;
};

inline JsonValue::Elements JsonValue::Items() const { return Elements(element_.get_array().value_unsafe()); }

inline JsonValue::Members JsonValue::Fields() const { return Members(element_.get_object().value_unsafe()); }

}  // namespace platform
