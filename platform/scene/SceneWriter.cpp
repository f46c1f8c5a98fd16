/*
 * Turns held scene objects into the text of a scene file. The work takes three passes over the
 * same hierarchy: NumberObjects gives ids to objects and components, ObjectJson and ComponentJson
 * build an ordered JSON tree, and Pretty lays that tree out as text. The id map is the state that
 * the passes share, and it must be complete before any field is written, because a reference may
 * point to an object that comes later. Field values come from each component's own DeclareFields,
 * which hands them to a FieldWriter.
 */
#include "platform/scene/SceneWriter.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
using Ids = std::unordered_map<const Object*, std::int64_t>;

// The shortest text that reads back as the same float, so 0.1f is written as 0.1.
Json FloatJson(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

// Works for any glm vector, as the length comes from the type: a Vector3 gives three numbers in x,
// y, z order.
template <class V>
Json Floats(const V& v) {
  Json array = Json::array();
  for (glm::length_t i = 0; i < V::length(); ++i) array.push_back(FloatJson(v[i]));
  return array;
}

// Collects what one DeclareFields call declares into a JSON object, keyed by field name. The
// object is an ordered one, so fields appear in the order of their declaration. The owner text
// serves only for the message of a failed reference.
class FieldWriter final : public FieldVisitor {
 public:
  FieldWriter(const Ids& ids, const AssetStore* assets, std::string owner)
      : ids_(ids), assets_(assets), owner_(std::move(owner)) {}
  Json values = Json::object();

  void Visit(const char* name, FieldRef field) override { values[name] = Value(name, field); }

 private:
  // Chooses the JSON form from the kind of pointer or descriptor that the field holds. The order
  // of the branches matters: the float, vector and quaternion cases are pointers too, so they must
  // stand before the general pointer case.
  Json Value(const char* name, const FieldRef& field) const {
    return std::visit(
        [&](const auto& v) -> Json {
          using Kind = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<Kind, float*>) {
            return FloatJson(*v);
          } else if constexpr (std::is_same_v<Kind, Vector2*> || std::is_same_v<Kind, Vector3*> ||
                               std::is_same_v<Kind, Vector4*>) {
            return Floats(*v);
          } else if constexpr (std::is_same_v<Kind, Quaternion*>) {
            // Spelt out by member, so that the file's x, y, z, w order does not depend on how glm
            // indexes a quaternion.
            return Json::array({FloatJson(v->x), FloatJson(v->y), FloatJson(v->z), FloatJson(v->w)});
          } else if constexpr (std::is_pointer_v<Kind>) {
            // A float that got this far would be widened as it is, and 0.1f would come out as
            // 0.10000000149011612.
            return *v;
          } else if constexpr (std::is_same_v<Kind, EnumField>) {
            return v.get(v.value);
          } else if constexpr (std::is_same_v<Kind, RefField>) {
            return Reference(name, v.get(v.ref));
          } else if constexpr (std::is_same_v<Kind, ListField>) {
            Json list = Json::array();
            // Elements pass through Value again, so lists of records or references work. They keep
            // the list's name, which is the one an error then reports.
            for (std::size_t i = 0, n = v.size(v.list); i < n; ++i) list.push_back(Value(name, v.element(v.list, i)));
            return list;
          } else {
            // A record gets a writer of its own, so its field names cannot collide with those of
            // the enclosing component.
            FieldWriter nested(ids_, assets_, owner_);
            v.declare(v.record, nested);
            return nested.values;
          }
        },
        field.value);
  }

  // Null becomes JSON null, an asset becomes its path as a string, and anything else becomes an
  // integer id. The asset store is asked first, so an object that it knows is written as a path
  // even if it also has an id.
  Json Reference(const char* name, const Object* target) const {
    if (!target) return nullptr;
    if (const std::string* path = assets_ ? assets_->PathOf(*target) : nullptr) return *path;
    // NumberObjects gives a transform no id, so a reference to one is written as the id of its
    // object.
    if (const auto* transform = dynamic_cast<const Transform*>(target)) target = &transform->Owner();
    auto it = ids_.find(target);
    if (it == ids_.end()) {
      throw std::invalid_argument("Field '" + std::string(name) + "' of " + owner_ + " refers to '" +
                                  target->Name() + "', which is neither in the written objects nor an asset.");
    }
    return it->second;
  }

  const Ids& ids_;
  const AssetStore* assets_;
  std::string owner_;
};

// Numbers an object, then its components, then its children, depth first. The next id is the map's
// size plus one: a root with one component besides its transform and one child gets 1, its
// component 2 and the child 3.
void NumberObjects(const SceneObject& object, Ids& ids) {
  ids.emplace(&object, static_cast<std::int64_t>(ids.size()) + 1);
  for (const auto& component : object.Components()) {
    // The transform is among the components but is written under the object's "transform" key,
    // without an id.
    if (component.get() != &object.GetTransform()) ids.emplace(component.get(), static_cast<std::int64_t>(ids.size()) + 1);
  }
  for (const Transform* child : object.GetTransform().Children()) NumberObjects(child->Owner(), ids);
}

// Declarations are visited for reading; nothing is written to `component`.
Json Fields(const Component& component, const Ids& ids, const AssetStore* assets) {
  FieldWriter writer(ids, assets, component.TypeName() + " on '" + component.Owner().Name() + "'");
  const_cast<Component&>(component).DeclareFields(writer);
  return writer.values;
}

// Looks the registration up by the component's dynamic type, so a derived class needs an entry of
// its own. The lookup of the id relies on NumberObjects having visited the same component.
Json ComponentJson(const Component& component, const Ids& ids, const AssetStore* assets) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(typeid(component));
  if (!entry) {
    throw std::invalid_argument(component.TypeName() + " on '" + component.Owner().Name() +
                                "' cannot be written: its type is not registered.");
  }
  Json json = Json::object();
  json["type"] = entry->name;
  json["id"] = ids.at(&component);
  // Only a Behaviour has an enabled state, so other components leave the key out.
  if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) json["enabled"] = behaviour->Enabled();
  Json fields = Fields(component, ids, assets);
  if (!fields.empty()) json["fields"] = std::move(fields);
  return json;
}

// Builds the entry of one object and, through recursion, of everything below it. It must skip the
// transform just as NumberObjects does, or the id lookup in ComponentJson would throw. Empty
// "components" and "children" lists are left out.
Json ObjectJson(const SceneObject& object, const Ids& ids, const AssetStore* assets) {
  Json json = Json::object();
  json["id"] = ids.at(&object);
  json["name"] = object.Name();
  json["tag"] = object.Tag();
  json["layer"] = object.Layer();
  json["active"] = object.ActiveSelf();
  json["transform"] = Fields(object.GetTransform(), ids, assets);
  Json components = Json::array();
  for (const auto& component : object.Components()) {
    if (component.get() != &object.GetTransform()) components.push_back(ComponentJson(*component, ids, assets));
  }
  if (!components.empty()) json["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : object.GetTransform().Children()) children.push_back(ObjectJson(child->Owner(), ids, assets));
  if (!children.empty()) json["children"] = std::move(children);
  return json;
}

// An empty array counts as flat, which makes Pretty write it as "[]" on one line.
bool IsFlat(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& element : value) {
    if (element.is_structured()) return false;
  }
  return true;
}

// Two-space indentation, with arrays of plain values on one line ("[0.0, 1.0, 0.0]").
void Pretty(const Json& value, std::size_t depth, std::string& out) {
  // Plain values and empty objects go out through dump, and flat arrays go on one line. What
  // remains is a filled object or an array that holds an object or array, and that is spread over
  // several lines.
  const bool object = value.is_object() && !value.empty();
  if (!object && !(value.is_array() && !value.empty() && !IsFlat(value))) {
    if (!value.is_array()) {
      out += value.dump();
      return;
    }
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) out.append(i == 0 ? "" : ", ").append(value[i].dump());
    out += ']';
    return;
  }
  out += object ? '{' : '[';
  const char* separator = "\n";
  // For an array, items() yields the indices as keys, so the key is written only for an object.
  // Dumping it as a JSON string adds the quotes and escapes.
  for (const auto& [key, member] : value.items()) {
    out.append(separator).append((depth + 1) * 2, ' ');
    if (object) out.append(Json(key).dump()).append(": ");
    Pretty(member, depth + 1, out);
    // The first member follows a bare line break and later ones a comma as well, so no comma
    // trails the last.
    separator = ",\n";
  }
  out.append("\n").append(depth * 2, ' ');
  out += object ? '}' : ']';
}

}  // namespace

// All roots are numbered before any is written, so a reference may cross from one root to another
// in either direction.
std::string SceneWriter::Write(const std::vector<SceneObject*>& roots, const std::string& defaultInput) {
  Ids ids;
  for (const SceneObject* root : roots) NumberObjects(*root, ids);
  Json document = Json::object();
  if (!defaultInput.empty()) document["input"] = defaultInput;
  document["objects"] = Json::array();
  // With no roots there is no engine to ask, and no reference to resolve either. Without a store,
  // each non-null reference has to resolve to an id.
  const AssetStore* assets = roots.empty() ? nullptr : roots.front()->EngineRef().SystemIfMade<AssetStore>();
  for (const SceneObject* root : roots) document["objects"].push_back(ObjectJson(*root, ids, assets));
  std::string text;
  Pretty(document, 0, text);
  return text + "\n";
}

std::string SceneWriter::Write(const Engine& engine, const std::string& defaultInput) {
  return Write(engine.Roots(), defaultInput);
}

}  // namespace platform
