/*
 * Reads JSON values into the fields a record declares and turns each mismatch into a LoadError
 * that says where it lies. A record's DeclareFields calls Visit per field; Visit looks the name up
 * in the object, and ReadValue converts the value by the field's kind, recursing for lists and
 * nested records. Visit counts the names it finds, and RefuseUnknownKeys compares that count with
 * the object's size afterwards, so it must run after the declaration. Nesting is tracked by Step
 * links on the call stack, which Fail alone turns into a path. The free functions offer the same
 * key checks and wording to code that reads JSON without a FieldReader.
 */
#include "platform/scene/FieldReader.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

using Json = JsonValue;

// Collects the names a declaration declares.
class FieldNames final : public FieldVisitor {
 public:
  std::vector<std::string_view> names;
  void Visit(const char* name, FieldRef) override { names.emplace_back(name); }
};

// Joins one lambda per field kind into a single visitor for std::visit. A kind added to the
// variant without a lambda that takes it stops the build.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The name a type goes by in scene data: its registered name, or its own without "platform::".
std::string DataName(const std::type_info& type) {
  if (const auto* entry = ComponentRegistry::Instance().Find(type)) return entry->name;
  // An unregistered type has only its demangled C++ name; one outside the namespace is kept whole.
  std::string name = Demangle(type);
  static const std::string space = "platform::";
  return name.starts_with(space) ? name.substr(space.size()) : name;
}

// The shortest text that reads back as the same double, with ".0" on a whole number.
std::string NumberText(double number) {
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308, so
  // the conversion cannot run out of room.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, written.ptr);
  // A point or an exponent already marks a non-integer, and the n catches inf and nan. So 3
  // becomes 3.0, while 2.5 and 1e+30 stay as they are.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

constexpr const char* kFloatRange = "a number in the range of a float";

// The number as a float, or nothing beyond the float range.
std::optional<float> InFloatRange(const Json& number) {
  // Narrowing rounds, so 0.1 becomes the nearest float and is accepted; 1e39 becomes infinity and
  // is turned into nothing below.
  const auto v = static_cast<float>(number.Number());
  return std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
}

// Held in 64 bits so that a value is compared with the int limits before it is narrowed.
constexpr std::int64_t kIntLow = std::numeric_limits<int>::min();
constexpr std::int64_t kIntHigh = std::numeric_limits<int>::max();

}  // namespace

std::string DescribeJson(const Json& value) {
  if (value.IsNull()) return "null";
  if (value.IsBool()) return value.Bool() ? "true" : "false";
  // Both integer kinds are tested before IsNumber, which also holds for integers: otherwise 3
  // would be shown as 3.0.
  if (value.IsSigned()) return std::to_string(value.Signed());
  if (value.IsUnsigned()) return std::to_string(value.Unsigned());
  if (value.IsNumber()) return NumberText(value.Number());
  if (value.IsString()) return "a string";
  if (value.IsArray()) {
    const std::size_t size = value.Size();
    if (size == 1) return "an array of 1 value";
    return size == 0 ? "an empty array" : "an array of " + std::to_string(size) + " values";
  }
  return "an object";
}

float ReadFloat(const Json& value, const DataLocation& where) {
  if (!value.IsNumber()) RefuseValue(where, "a number", value);
  const std::optional<float> v = InFloatRange(value);
  if (!v) RefuseValue(where, kFloatRange, value);
  return *v;
}

void RefuseValue(const DataLocation& where, const std::string& what, const Json& found) {
  throw LoadError(where, "expected " + what + ", found " + DescribeJson(found));
}

std::string RepeatedKeyProblem(std::string_view key) {
  return "the key '" + ShortPrefix(key) + "' is written twice in one object";
}

// The caller provides one empty slot per key, since a slot already filled is what reveals a
// repeat. On a repeat the walk stops at once, so later slots may be unfilled.
std::optional<KeyFault> PickKeys(const Json& entry, std::span<const std::string_view> keys,
                                 std::optional<Json>* slots) {
  std::optional<KeyFault> fault;
  for (const auto& [key, value] : entry.Fields()) {
    std::size_t i = 0;
    while (i < keys.size() && keys[i] != key) ++i;
    if (i == keys.size()) {
      // An unknown key is only remembered, because a repeat further on outranks it: with keys a
      // and b, the object {x, a, a} reports a as repeated, not x as unknown.
      if (!fault) fault = KeyFault{key, false};
    } else if (slots[i]) {
      return KeyFault{key, true};
    } else {
      slots[i] = value;
    }
  }
  return fault;
}

void RefuseKey(const DataLocation& where, const KeyFault& fault, std::span<const std::string_view> allowed,
               const char* what) {
  const DataLocation at = AtKey(where, std::string(fault.key));
  if (fault.repeated) throw LoadError(at, RepeatedKeyProblem(fault.key));
  std::string list;
  for (const std::string_view name : allowed) list.append(list.empty() ? "" : ", ").append(name);
  throw LoadError(at, std::string("not a key of ") + what + " (" + list + ")");
}

void CheckJsonKeys(const Json& entry, std::initializer_list<std::string_view> allowed, const DataLocation& where,
                   const char* what) {
  // Each allowed name needs a slot of its own, so a caller with more than 16 names must raise
  // this. The values gathered in the slots are not used, only the fault.
  constexpr std::size_t kMostKeys = 16;
  std::array<std::optional<Json>, kMostKeys> slots;
  assert(allowed.size() <= kMostKeys);
  const std::span<const std::string_view> keys(allowed.begin(), allowed.size());
  if (const auto fault = PickKeys(entry, keys, slots.data())) RefuseKey(where, *fault, keys, what);
}

// From field "light" at "/items/0", the key "a/b" leads to field "light.a/b" at "/items/0/a~1b":
// only the pointer is escaped.
DataLocation AtKey(const DataLocation& where, const std::string& key) {
  DataLocation inner = where;
  inner.field = inner.field.empty() ? key : inner.field + "." + key;
  inner.position += PointerStep(key);
  return inner;
}

// Escaping in one pass keeps the tilde of a fresh "~1" from being escaped again: "a~/b" gives
// "/a~0~1b".
std::string PointerStep(const std::string& key) {
  std::string step = "/";
  for (char c : key) {
    if (c == '~') {
      step += "~0";
    } else if (c == '/') {
      step += "~1";
    } else {
      step += c;
    }
  }
  return step;
}

void FieldReader::Fail(const Step* at, const std::string& problem) const {
  std::vector<const Step*> steps;
  // The links run from the innermost step outwards, so they are gathered here and walked in
  // reverse. From an empty base, key "points", element 2, key "x" give field "points[2].x" and
  // position "/points/2/x".
  for (const Step* s = at; s; s = s->parent) steps.push_back(s);
  DataLocation where = where_ ? *where_ : (*place_)();
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if ((*it)->key) {
      where = AtKey(where, (*it)->key);
    } else {
      const std::string number = std::to_string((*it)->index);
      where.field.append("[").append(number).append("]");
      where.position.append("/").append(number);
    }
  }
  throw LoadError(where, problem);
}

void FieldReader::Refuse(const Step* at, const std::string& what, const Json& found) const {
  Fail(at, "expected " + what + ", found " + DescribeJson(found));
}

// Must come before any field is visited: Find yields nothing on a value that is no object, so an
// array would pass for an object with every key left out.
void FieldReader::ExpectObject() const {
  if (!values_.IsObject()) Refuse(prefix_, "an object of fields", values_);
}

void FieldReader::Visit(const char* name, FieldRef field) {
  const std::optional<Json> value = values_.Find(name);
  if (!value) return;
  ++found_;
  // Lives on this stack frame, which is enough because the steps below it are used only until
  // ReadValue returns.
  const Step at{prefix_, name, 0};
  ReadValue(field, *value, &at);
}

void FieldReader::RefuseUnknownKeys(const std::function<void(FieldVisitor&)>& declare) const {
  // Find meets only the first of two equal keys, so a repeat also makes the size exceed the count:
  // {a, a} with field a has size 2 and count 1. Equality therefore means every key was used,
  // provided a record declares each name once.
  if (found_ == values_.Size()) return;
  FieldNames declared;
  // This second declaration goes to a visitor that only notes names, so the values already read
  // stay untouched.
  declare(declared);
  std::vector<std::optional<Json>> slots(declared.names.size());
  const std::optional<KeyFault> fault = PickKeys(values_, declared.names, slots.data());
  if (!fault || (!fault->repeated && unknown_ == UnknownKeys::Skipped)) return;
  // The step needs null-terminated text, which a view does not promise; the copy outlives the
  // step.
  const std::string name(fault->key);
  const Step at{prefix_, name.c_str(), 0};
  Fail(&at, fault->repeated ? RepeatedKeyProblem(name) : "no field of this name is declared");
}

// Both bounds are inclusive. A number written as 3.0 is a float in the JSON and is refused even
// though it is whole.
std::int64_t FieldReader::ReadInteger(const Json& value, std::int64_t low, std::int64_t high, const Step* at,
                                      const char* what) const {
  // An unsigned value is 2^63 or more, above every bound asked for.
  if (!value.IsSigned() || value.Signed() < low || value.Signed() > high) Refuse(at, what, value);
  return value.Signed();
}

float FieldReader::ReadFloat(const Json& value, const Step* at) const {
  if (!value.IsNumber()) Refuse(at, "a number", value);
  const std::optional<float> v = InFloatRange(value);
  if (!v) Refuse(at, kFloatRange, value);
  return *v;
}

// The length is checked before anything is written, so out is never overrun. A bad element throws
// after those before it are stored.
void FieldReader::ReadFloats(const Json& value, float* out, std::size_t count, const Step* at) const {
  if (!value.IsArray() || value.Size() != count) {
    Refuse(at, "an array of " + std::to_string(count) + " numbers", value);
  }
  std::size_t i = 0;
  for (const Json number : value.Items()) {
    const Step element{at, nullptr, i};
    out[i++] = ReadFloat(number, &element);
  }
}

void FieldReader::ReadValue(FieldRef& field, const Json& value, const Step* at) const {
  std::visit(
      Overloaded{
          [&](bool* v) {
            if (!value.IsBool()) Refuse(at, "true or false", value);
            *v = value.Bool();
          },
          [&](int* v) { *v = static_cast<int>(ReadInteger(value, kIntLow, kIntHigh, at, "an integer")); },
          [&](float* v) { *v = ReadFloat(value, at); },
          [&](std::uint32_t* v) {
            *v = static_cast<std::uint32_t>(
                ReadInteger(value, 0, std::numeric_limits<std::uint32_t>::max(), at, "a non-negative integer"));
          },
          [&](std::string* v) {
            if (!value.IsString()) Refuse(at, "a string", value);
            *v = value.String();
          },
          [&](Vector2* v) { ReadFloats(value, glm::value_ptr(*v), 2, at); },
          [&](Vector3* v) { ReadFloats(value, glm::value_ptr(*v), 3, at); },
          [&](Vector4* v) { ReadFloats(value, glm::value_ptr(*v), 4, at); },
          [&](Quaternion* v) {
            // The file puts w last while the constructor takes it first: [0, 0, 0, 1] becomes
            // Quaternion(1, 0, 0, 0), the identity.
            float xyzw[4];
            ReadFloats(value, xyzw, 4, at);
            *v = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
          },
          [&](EnumField& e) { e.set(e.value, static_cast<int>(ReadInteger(value, kIntLow, kIntHigh, at, "an integer"))); },
          [&](RefField& r) { ReadReference(r, value, at); },
          [&](ListField& l) {
            if (!value.IsArray()) Refuse(at, "an array", value);
            // Sized before the loop, so that each index passed to element already exists.
            l.resize(l.list, value.Size());
            std::size_t i = 0;
            for (const Json item : value.Items()) {
              FieldRef element = l.element(l.list, i);
              const Step step{at, nullptr, i++};
              ReadValue(element, item, &step);
            }
          },
          [&](RecordField& r) {
            // A nested record gets its own reader because the count of found keys belongs to one
            // object. Passing this step as its prefix makes its errors carry the whole path, and
            // the unknown-key policy must be copied since the constructor does not take it.
            FieldReader nested(value, where_, place_, assets_, ids_, at);
            nested.unknown_ = unknown_;
            nested.ExpectObject();
            r.declare(r.record, nested);
            nested.RefuseUnknownKeys([&r](FieldVisitor& names) { r.declare(r.record, names); });
          },
      },
      field.value);
}

void FieldReader::ReadReference(RefField& field, const Json& value, const Step* at) const {
  // Null is handled before the other checks, so it clears a reference of either sort even without
  // an asset store.
  if (value.IsNull()) {
    field.assign(field.ref, nullptr);
    return;
  }
  if (!assets_) Refuse(at, "null (a reference is not kept in text)", value);
  // The field's type decides how the value is read: a registered asset kind takes a path, anything
  // else an id.
  if (!AssetRegistry::Instance().Find(*field.type)) {
    ReadSceneReference(field, value, at);
    return;
  }
  if (!value.IsString()) Refuse(at, "the path of a " + DataName(*field.type) + " asset, or null", value);
  Object* asset = nullptr;
  try {
    asset = &assets_->Load(std::string(value.String()), *field.type);
  } catch (const LoadError& e) {
    // Thrown anew so that the error is placed at the reference in this file, with the asset's own
    // problem kept in the text.
    Fail(at, std::string("cannot load ") + e.what());
  }
  field.assign(field.ref, asset);
}

void FieldReader::ReadSceneReference(RefField& field, const Json& value, const Step* at) const {
  if (!ids_) Fail(at, "an asset cannot refer to a scene object or component (" + DataName(*field.type) + ")");
  if (!value.IsSigned()) Refuse(at, "the id of a " + DataName(*field.type) + " in this file, or null", value);
  const std::int64_t id = value.Signed();
  auto it = ids_->find(id);
  if (it == ids_->end()) Fail(at, "no object or component has id " + std::to_string(id));
  Object* target = it->second;
  // The result of assign tells whether the target suits the field. If not, and the target is a
  // scene object, its components are tried in order and the first that suits wins.
  if (field.assign(field.ref, target)) return;
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    for (const auto& component : object->Components()) {
      if (field.assign(field.ref, component.get())) return;
    }
    Fail(at, "object '" + object->Name() + "' (id " + std::to_string(id) + ") has no " + DataName(*field.type));
  }
  // Reached only when the target is no scene object; typeid on the dereferenced pointer names its
  // actual class, not Object.
  Fail(at, "id " + std::to_string(id) + " is a " + DataName(typeid(*target)) + ", not a " + DataName(*field.type));
}

}  // namespace platform
