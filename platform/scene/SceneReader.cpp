#include "platform/scene/SceneReader.h"

#include <filesystem>

#include "platform/core/SceneObject.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/SceneContent.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

const Json* Member(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it == entry.end() ? nullptr : &*it;
}

std::string ReadString(const Json& entry, const char* key, const DataLocation& where, std::string fallback) {
  const Json* value = Member(entry, key);
  if (!value) return fallback;
  if (!value->is_string()) RefuseValue(AtKey(where, key), "a string", *value);
  return value->get<std::string>();
}

const Json* ReadList(const Json& entry, const char* key, const DataLocation& where) {
  const Json* value = Member(entry, key);
  if (value && !value->is_array()) RefuseValue(AtKey(where, key), "an array", *value);
  return value;
}

}  // namespace

std::unique_ptr<SceneContent> SceneReader::Read(const Json& document, const std::string& file, AssetStore& assets) {
  AssetStore::Batch batch(assets);
  auto content = std::make_unique<SceneContent>(assets.EngineRef());
  SceneReader reader(file, assets, *content);
  reader.ReadDocument(document);
  batch.Keep();
  return content;
}

std::unique_ptr<SceneContent> SceneReader::Read(const std::string& text, const std::string& file,
                                                AssetStore& assets) {
  return Read(AssetStore::ParseJson(text, file), file, assets);
}

SceneReader::SceneReader(const std::string& file, AssetStore& assets, SceneContent& content)
    : file_(file), assets_(assets), content_(content) {}

void SceneReader::ReadDocument(const Json& document) {
  const DataLocation where{file_, {}, {}, {}, {}};
  if (!document.is_object()) RefuseValue(where, "an object with an \"objects\" list", document);
  CheckJsonKeys(document, {"objects", "input"}, where, "a scene file");
  content_.SetDefaultInput(ReadString(document, "input", where, {}));
  const std::string& input = content_.DefaultInput();
  if (!input.empty() && !ProjectFolder::StaysInside(AssetStore::Normal(input))) {
    throw LoadError(AtKey(where, "input"), "not a path inside the project folder: " + ShortPrefix(input));
  }
  if (!input.empty() && !std::filesystem::is_regular_file(assets_.FileOf(input))) {
    throw LoadError(AtKey(where, "input"), "no such file: " + ShortPrefix(input));
  }
  const Json* objects = ReadList(document, "objects", where);
  if (!objects) throw LoadError(where, "no \"objects\" list");
  for (std::size_t i = 0; i < objects->size(); ++i) ReadObject((*objects)[i], "/objects/" + std::to_string(i), nullptr);

  // Every object and component exists now, so references can be resolved.
  for (const Pending& p : pending_) {
    FieldReader reader(*p.fields, p.where, assets_, &ids_);
    reader.Read(*p.component);
    try {
      p.component->CheckFields();
    } catch (const FieldError& e) {
      throw LoadError(AtKey(p.where, e.Field()), e.what());
    }
  }
  for (const Checked& c : checks_) {
    const std::string problem = c.check(*c.component);
    if (!problem.empty()) throw LoadError(c.where, problem);
  }
}

void SceneReader::ReadObject(const Json& entry, const std::string& position, Transform* parent) {
  DataLocation where{file_, {}, {}, {}, position};
  if (!entry.is_object()) RefuseValue(where, "a scene object", entry);
  where.object = ReadString(entry, "name", where, "New Object");
  CheckJsonKeys(entry, {"id", "name", "tag", "layer", "active", "transform", "components", "children"}, where,
            "a scene object");
  SceneObject& object = content_.CreateObject(where.object, parent);
  ReadObjectKeys(entry, where, object);
  if (const Json* components = ReadList(entry, "components", where)) ReadComponents(*components, where, object);
  if (const Json* children = ReadList(entry, "children", where)) {
    for (std::size_t i = 0; i < children->size(); ++i) {
      ReadObject((*children)[i], position + "/children/" + std::to_string(i), &object.GetTransform());
    }
  }
}

void SceneReader::ReadObjectKeys(const Json& entry, const DataLocation& where, SceneObject& object) {
  NoteId(entry, where, object);
  object.SetTag(ReadString(entry, "tag", where, object.Tag()));
  if (const Json* layer = Member(entry, "layer")) {
    if (!layer->is_number_integer() || layer->get<std::int64_t>() < 0 || layer->get<std::int64_t>() > 31) {
      RefuseValue(AtKey(where, "layer"), "a layer from 0 to 31", *layer);
    }
    object.SetLayer(layer->get<int>());
  }
  if (const Json* active = Member(entry, "active")) {
    if (!active->is_boolean()) RefuseValue(AtKey(where, "active"), "true or false", *active);
    object.SetActive(active->get<bool>());  // a held object stays inactive in the hierarchy either way
  }
  if (const Json* transform = Member(entry, "transform")) {
    DataLocation at = where;
    at.component = "Transform";
    at.position += "/transform";
    pending_.push_back(Pending{&object.GetTransform(), transform, at});
  }
}

void SceneReader::ReadComponents(const Json& list, const DataLocation& where, SceneObject& object) {
  std::vector<std::string> types;
  for (std::size_t i = 0; i < list.size(); ++i) {
    DataLocation at = where;
    at.position += "/components/" + std::to_string(i);
    types.push_back(ReadComponent(list[i], at, object));
  }
  // Checked once the object carries all of its components.
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  for (std::size_t i = 0; i < types.size(); ++i) {
    const std::vector<std::string> missing = registry.MissingRequirements(types[i], object);
    if (missing.empty()) continue;
    std::string names;
    for (const std::string& kind : missing) names += (names.empty() ? "" : ", ") + kind;
    DataLocation at = where;
    at.component = types[i];
    at.position += "/components/" + std::to_string(i);
    throw LoadError(at, "missing required components on this object: " + names);
  }
}

std::string SceneReader::ReadComponent(const Json& entry, const DataLocation& where, SceneObject& object) {
  if (!entry.is_object()) RefuseValue(where, "a component entry", entry);
  const Json* type = Member(entry, "type");
  if (!type) throw LoadError(where, "a component entry without its \"type\"");
  if (!type->is_string()) RefuseValue(AtKey(where, "type"), "a component type name", *type);
  DataLocation at = where;
  at.component = type->get<std::string>();
  const ComponentRegistry::Entry* registered = ComponentRegistry::Instance().Get(at.component);
  if (!registered) {
    at.position += "/type";
    throw LoadError(at, "no component type of this name is registered");
  }
  CheckJsonKeys(entry, {"type", "id", "enabled", "fields"}, at, "a component entry");
  if (registered->onePerObject && object.OnlyOneAllowed(*registered->type)) {
    throw LoadError(at, "a second " + at.component + " on this object: an object carries at most one");
  }
  Component& component = object.Attach(registered->make());
  if (registered->check) checks_.push_back(Checked{&component, registered->check, at});
  NoteId(entry, at, component);
  if (const Json* enabled = Member(entry, "enabled")) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) throw LoadError(AtKey(at, "enabled"), "this component type has no enabled flag");
    if (!enabled->is_boolean()) RefuseValue(AtKey(at, "enabled"), "true or false", *enabled);
    behaviour->SetEnabled(enabled->get<bool>());
  }
  if (const Json* fields = Member(entry, "fields")) {
    at.position += "/fields";
    pending_.push_back(Pending{&component, fields, at});
  }
  return at.component;
}

void SceneReader::NoteId(const Json& entry, const DataLocation& where, Object& target) {
  const Json* id = Member(entry, "id");
  if (!id) return;
  if (!IsSignedId(*id)) RefuseValue(AtKey(where, "id"), "an integer id below 2^63", *id);
  const auto value = id->get<std::int64_t>();
  if (!ids_.emplace(value, &target).second) {
    throw LoadError(AtKey(where, "id"), "id " + std::to_string(value) + " is used twice in the file");
  }
}

}  // namespace platform
