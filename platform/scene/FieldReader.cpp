#include "platform/scene/FieldReader.h"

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

using Json = nlohmann::ordered_json;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The name a type goes by in scene data: its registered name, or its own without "platform::".
std::string DataName(const std::type_info& type) {
  if (const auto* entry = ComponentRegistry::Instance().Find(type)) return entry->name;
  std::string name = Demangle(type);
  static const std::string space = "platform::";
  return name.starts_with(space) ? name.substr(space.size()) : name;
}

constexpr std::int64_t kIntLow = std::numeric_limits<int>::min();
constexpr std::int64_t kIntHigh = std::numeric_limits<int>::max();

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

bool IsSignedId(const Json& value) {
  return value.is_number_integer() &&
         !(value.is_number_unsigned() &&
           value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

void RefuseValue(const DataLocation& where, const std::string& what, const Json& found) {
  throw LoadError(where, "expected " + what + ", found " + DescribeJson(found));
}

void CheckJsonKeys(const Json& entry, std::initializer_list<const char*> allowed, const DataLocation& where,
                   const char* what) {
  for (const auto& [key, value] : entry.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (known) continue;
    std::string list;
    for (const char* name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
    throw LoadError(AtKey(where, key), std::string("not a key of ") + what + " (" + list + ")");
  }
}

DataLocation AtKey(const DataLocation& where, const std::string& key) {
  DataLocation inner = where;
  inner.field = inner.field.empty() ? key : inner.field + "." + key;
  inner.position += PointerStep(key);
  return inner;
}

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
  for (const Step* s = at; s; s = s->parent) steps.push_back(s);
  DataLocation where = where_;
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

void FieldReader::ExpectObject() const {
  if (!values_.is_object()) Refuse(prefix_, "an object of fields", values_);
}

void FieldReader::Visit(const char* name, FieldRef field) {
  declared_.push_back(name);
  auto it = values_.find(name);
  if (it == values_.end()) return;
  const Step at{prefix_, name, 0};
  ReadValue(field, *it, &at);
}

void FieldReader::RefuseUnknownKeys() const {
  for (const auto& [key, value] : values_.items()) {
    bool known = false;
    for (const char* name : declared_) known = known || key == name;
    if (known) continue;
    const Step at{prefix_, key.c_str(), 0};
    Fail(&at, "no field of this name is declared");
  }
}

std::int64_t FieldReader::ReadInteger(const Json& value, std::int64_t low, std::int64_t high, const Step* at,
                                      const char* what) const {
  const bool fits = value.is_number_integer() &&
                    !(value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) &&
                    value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
  if (!fits) Refuse(at, what, value);
  return value.get<std::int64_t>();
}

float FieldReader::ReadFloat(const Json& value, const Step* at) const {
  if (!value.is_number()) Refuse(at, "a number", value);
  const auto v = static_cast<float>(value.get<double>());
  if (!std::isfinite(v)) Refuse(at, "a number in the range of a float", value);
  return v;
}

void FieldReader::ReadFloats(const Json& value, float* out, std::size_t count, const Step* at) const {
  if (!value.is_array() || value.size() != count) {
    Refuse(at, "an array of " + std::to_string(count) + " numbers", value);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Step element{at, nullptr, i};
    out[i] = ReadFloat(value[i], &element);
  }
}

void FieldReader::ReadValue(FieldRef& field, const Json& value, const Step* at) const {
  std::visit(
      Overloaded{
          [&](bool* v) {
            if (!value.is_boolean()) Refuse(at, "true or false", value);
            *v = value.get<bool>();
          },
          [&](int* v) { *v = static_cast<int>(ReadInteger(value, kIntLow, kIntHigh, at, "an integer")); },
          [&](float* v) { *v = ReadFloat(value, at); },
          [&](std::uint32_t* v) {
            *v = static_cast<std::uint32_t>(
                ReadInteger(value, 0, std::numeric_limits<std::uint32_t>::max(), at, "a non-negative integer"));
          },
          [&](std::string* v) {
            if (!value.is_string()) Refuse(at, "a string", value);
            *v = value.get<std::string>();
          },
          [&](Vector2* v) { ReadFloats(value, glm::value_ptr(*v), 2, at); },
          [&](Vector3* v) { ReadFloats(value, glm::value_ptr(*v), 3, at); },
          [&](Vector4* v) { ReadFloats(value, glm::value_ptr(*v), 4, at); },
          [&](Quaternion* v) {
            float xyzw[4];
            ReadFloats(value, xyzw, 4, at);
            *v = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
          },
          [&](EnumField& e) { e.set(e.value, static_cast<int>(ReadInteger(value, kIntLow, kIntHigh, at, "an integer"))); },
          [&](RefField& r) { ReadReference(r, value, at); },
          [&](ListField& l) {
            if (!value.is_array()) Refuse(at, "an array", value);
            l.resize(l.list, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
              FieldRef element = l.element(l.list, i);
              const Step step{at, nullptr, i};
              ReadValue(element, value[i], &step);
            }
          },
          [&](RecordField& r) {
            FieldReader nested(value, where_, assets_, ids_, at);
            nested.ExpectObject();
            r.declare(r.record, nested);
            nested.RefuseUnknownKeys();
          },
      },
      field.value);
}

void FieldReader::ReadReference(RefField& field, const Json& value, const Step* at) const {
  if (value.is_null()) {
    field.assign(field.ref, nullptr);
    return;
  }
  if (!AssetRegistry::Instance().Find(*field.type)) {
    ReadSceneReference(field, value, at);
    return;
  }
  if (!value.is_string()) Refuse(at, "the path of a " + DataName(*field.type) + " asset, or null", value);
  Object* asset = nullptr;
  try {
    asset = &assets_.Load(value.get<std::string>(), *field.type);
  } catch (const LoadError& e) {
    Fail(at, std::string("cannot load ") + e.what());
  }
  field.assign(field.ref, asset);
}

void FieldReader::ReadSceneReference(RefField& field, const Json& value, const Step* at) const {
  if (!ids_) Fail(at, "an asset cannot refer to a scene object or component (" + DataName(*field.type) + ")");
  if (!IsSignedId(value)) Refuse(at, "the id of a " + DataName(*field.type) + " in this file, or null", value);
  const auto id = value.get<std::int64_t>();
  auto it = ids_->find(id);
  if (it == ids_->end()) Fail(at, "no object or component has id " + std::to_string(id));
  Object* target = it->second;
  if (field.assign(field.ref, target)) return;
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    for (const auto& component : object->Components()) {
      if (field.assign(field.ref, component.get())) return;
    }
    Fail(at, "object '" + object->Name() + "' (id " + std::to_string(id) + ") has no " + DataName(*field.type));
  }
  Fail(at, "id " + std::to_string(id) + " is a " + DataName(typeid(*target)) + ", not a " + DataName(*field.type));
}

}  // namespace platform
