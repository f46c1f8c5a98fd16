/*
 * Fills declared fields from JSON. A declaring function hands each field to Visit, which looks its
 * name up and passes the value to ReadValue; that picks a conversion by the field's pointer type
 * and calls itself for lists and records. RefuseUnknownKeys compares the data with the names Visit
 * has gathered, so it has to run after the declaration. A mismatch is thrown as a LoadError whose
 * location has grown by one step for each key or index entered. Values are written as they are
 * read, so a failure leaves earlier fields already changed.
 */
#include "platform/FieldReader.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "platform/AssetRegistry.h"
#include "platform/AssetStore.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Joins several lambdas into one callable, so that std::visit picks the lambda whose parameter
// matches the pointer or field type held.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void Fail(const DataLocation& where, const std::string& problem) { throw LoadError(where, problem); }

// The name a type goes by in scene data: its registered name, or its own without "platform::".
std::string DataName(const std::type_info& type) {
  if (const auto* entry = ComponentRegistry::Instance().Find(type)) return entry->name;
  std::string name = Demangle(type);
  static const std::string space = "platform::";
  return name.starts_with(space) ? name.substr(space.size()) : name;
}

std::int64_t ReadInteger(const Json& value, std::int64_t low, std::int64_t high, const DataLocation& where,
                         const char* what) {
  if (!value.is_number_integer()) RefuseValue(where, what, value);
  // Compared as unsigned first, because the conversion below would wrap: 18446744073709551615
  // would turn into -1 and pass the range check of an int field. This needs a high bound that is
  // not negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    RefuseValue(where, what, value);
  }
  const auto v = value.get<std::int64_t>();
  if (v < low || v > high) RefuseValue(where, what, value);
  return v;
}

float ReadFloat(const Json& value, const DataLocation& where) {
  if (!value.is_number()) RefuseValue(where, "a number", value);
  const auto v = static_cast<float>(value.get<double>());
  // A number can fit a double and still overflow the narrowing: 1e39 becomes infinity as a float
  // and is refused here.
  if (!std::isfinite(v)) RefuseValue(where, "a number in the range of a float", value);
  return v;
}

// Extends both forms of the location: element 2 of "materials" has the field "materials[2]" and a
// position ending in "/2".
DataLocation Element(const DataLocation& list, std::size_t index) {
  DataLocation where = list;
  where.field += "[" + std::to_string(index) + "]";
  where.position += "/" + std::to_string(index);
  return where;
}

template <glm::length_t N>
void ReadFloats(const Json& value, float* out, const DataLocation& where) {
  // The length must match exactly; a missing component is not filled in and an extra one is not
  // dropped.
  if (!value.is_array() || value.size() != N) RefuseValue(where, "an array of " + std::to_string(N) + " numbers", value);
  for (std::size_t i = 0; i < N; ++i) out[i] = ReadFloat(value[i], Element(where, i));
}

}  // namespace

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return value.dump();
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      if (value.size() == 1) return "an array of 1 value";
      return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size()) + " values";
    case Json::value_t::object:
      return "an object";
    default:
      return "a binary value";
  }
}

void RefuseValue(const DataLocation& where, const std::string& what, const Json& found) {
  Fail(where, "expected " + what + ", found " + DescribeJson(found));
}

DataLocation AtKey(const DataLocation& where, const std::string& key) {
  DataLocation inner = where;
  // The first key stands without a dot, later ones are joined by one: "a", then "b", gives "a.b".
  inner.field = inner.field.empty() ? key : inner.field + "." + key;
  inner.position += PointerStep(key);
  return inner;
}

// Makes one step of a JSON Pointer. A slash inside a key would read as a new step, and the tilde
// is the escape sign itself, so both are replaced: "a/b~c" becomes "/a~1b~0c".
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

FieldReader::FieldReader(const Json& values, DataLocation where, AssetStore& assets, const SceneIds* ids)
    : values_(values), where_(std::move(where)), assets_(assets), ids_(ids) {}

void FieldReader::ExpectObject() const {
  if (!values_.is_object()) RefuseValue(where_, "an object of fields", values_);
}

void FieldReader::Visit(const char* name, FieldRef field) {
  // Noted before the lookup, so the list holds the declared names whether or not the data uses
  // them.
  declared_.push_back(name);
  auto it = values_.find(name);
  // A key left out is no error: the field keeps the value it already has.
  if (it == values_.end()) return;
  ReadValue(field, *it, AtKey(where_, name));
}

// Catches misspelt keys, which Visit alone would pass over in silence because it only looks for
// names that were declared.
void FieldReader::RefuseUnknownKeys() const {
  for (const auto& [key, value] : values_.items()) {
    bool known = false;
    for (const char* name : declared_) known = known || key == name;
    if (!known) Fail(AtKey(where_, key), "no field of this name is declared");
  }
}

void FieldReader::ReadValue(FieldRef& field, const Json& value, const DataLocation& where) const {
  std::visit(
      Overloaded{
          [&](bool* v) {
            if (!value.is_boolean()) RefuseValue(where, "true or false", value);
            *v = value.get<bool>();
          },
          [&](int* v) {
            *v = static_cast<int>(ReadInteger(value, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max(), where, "an integer"));
          },
          [&](float* v) { *v = ReadFloat(value, where); },
          [&](std::uint32_t* v) {
            *v = static_cast<std::uint32_t>(
                ReadInteger(value, 0, std::numeric_limits<std::uint32_t>::max(), where, "a non-negative integer"));
          },
          [&](std::string* v) {
            if (!value.is_string()) RefuseValue(where, "a string", value);
            *v = value.get<std::string>();
          },
          [&](Vector2* v) { ReadFloats<2>(value, glm::value_ptr(*v), where); },
          [&](Vector3* v) { ReadFloats<3>(value, glm::value_ptr(*v), where); },
          [&](Vector4* v) { ReadFloats<4>(value, glm::value_ptr(*v), where); },
          [&](Quaternion* v) {
            // The data's fourth number goes to the constructor first: [a, b, c, d] is passed as
            // (d, a, b, c).
            float xyzw[4];
            ReadFloats<4>(value, xyzw, where);
            *v = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
          },
          [&](EnumField& e) {
            e.set(e.value, static_cast<int>(ReadInteger(value, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max(), where, "an integer")));
          },
          [&](RefField& r) { ReadReference(r, value, where); },
          [&](ListField& l) {
            if (!value.is_array()) RefuseValue(where, "an array", value);
            // Sized before any element is read, so that each index asked for below exists; an
            // empty array asks for a size of 0.
            l.resize(l.list, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
              FieldRef element = l.element(l.list, i);
              ReadValue(element, value[i], Element(where, i));
            }
          },
          [&](RecordField& r) {
            // A record gets a reader of its own, with its own list of declared names, so its keys
            // are checked against its fields and not those of the enclosing object. Assets and ids
            // are passed on, so references work at any depth.
            FieldReader nested(value, where, assets_, ids_);
            nested.ExpectObject();
            r.declare(r.record, nested);
            nested.RefuseUnknownKeys();
          },
      },
      field.value);
}

// Null clears the reference. Otherwise the field's type decides how the value is read: a type
// registered as an asset kind takes a path, and any other type takes the id of something in the
// scene.
void FieldReader::ReadReference(RefField& field, const Json& value, const DataLocation& where) const {
  if (value.is_null()) {
    field.assign(field.ref, nullptr);
    return;
  }
  if (!AssetRegistry::Instance().Find(*field.type)) {
    ReadSceneReference(field, value, where);
    return;
  }
  if (!value.is_string()) RefuseValue(where, "the path of a " + DataName(*field.type) + " asset, or null", value);
  Object* asset = nullptr;
  try {
    asset = &assets_.Load(value.get<std::string>(), *field.type);
  } catch (const LoadError& e) {
    // Thrown again at the referring field, with the inner message kept, so the report names both
    // the place that asked for the asset and the reason it did not load.
    Fail(where, std::string("cannot load ") + e.what());
  }
  field.assign(field.ref, asset);
}

// Resolves an id in two tries: the target itself, then, if it is a scene object, its components in
// order. A field that wants a component may therefore name the object carrying it, and gets the
// first component that fits.
void FieldReader::ReadSceneReference(RefField& field, const Json& value, const DataLocation& where) const {
  const std::string wanted = DataName(*field.type);
  // Without an id table there is no scene to look in, so any id is refused before its value is
  // examined.
  if (!ids_) Fail(where, "an asset cannot refer to a scene object or component (" + wanted + ")");
  if (!value.is_number_integer()) RefuseValue(where, "the id of a " + wanted + " in this file, or null", value);
  const auto id = value.get<std::int64_t>();
  auto it = ids_->find(id);
  if (it == ids_->end()) Fail(where, "no object or component has id " + std::to_string(id));
  Object* target = it->second;
  // A false result means that the target is not of the wanted type, which leads on to the search
  // among components.
  if (field.assign(field.ref, target)) return;
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    for (const auto& component : object->Components()) {
      if (field.assign(field.ref, component.get())) return;
    }
    Fail(where, "object '" + object->Name() + "' (id " + std::to_string(id) + ") has no " + wanted);
  }
  Fail(where, "id " + std::to_string(id) + " is a " + DataName(typeid(*target)) + ", not a " + wanted);
}

}  // namespace platform
