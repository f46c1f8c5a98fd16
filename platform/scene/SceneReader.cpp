/*
 * Turns a parsed scene document into held content in three passes, throwing at the first problem.
 * The first walks the object tree, creating objects and components, noting their ids and queuing
 * transforms and component fields in pending_. The second fills the queued fields; ids_ is
 * complete by then, so a reference may point forward in the file. The last runs the registered
 * checks on the filled components. Objects are named by their index in held_, from which the place
 * in an error is worked out when needed.
 */
#include "platform/scene/SceneReader.h"

#include <filesystem>

#include "platform/core/SceneObject.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/SceneContent.h"

namespace platform {
namespace {

// The keys of an object entry and of a component entry, in the order of their slots.
constexpr std::array<std::string_view, 8> kObjectKeys = {"id",     "name",      "tag",        "layer",
                                                         "active", "transform", "components", "children"};
// The values index the array that PickKeys fills, so a key added above needs its slot at the same
// position here.
enum ObjectSlot { kObjectId, kName, kTag, kLayer, kActive, kTransform, kComponents, kChildren };
constexpr std::array<std::string_view, 4> kComponentKeys = {"type", "id", "enabled", "fields"};
enum ComponentSlot { kType, kComponentId, kEnabled, kFields };

}  // namespace

std::unique_ptr<SceneContent> SceneReader::Read(const JsonValue& document, const std::string& file,
                                                AssetStore& assets) {
  AssetStore::Batch batch(assets);
  auto content = std::make_unique<SceneContent>(assets.EngineRef());
  SceneReader reader(file, assets, *content);
  reader.ReadDocument(document);
  // Reached only when the whole document was read; an exception leaves the batch without Keep.
  batch.Keep();
  return content;
}

std::unique_ptr<SceneContent> SceneReader::Read(std::string_view text, const std::string& file, AssetStore& assets) {
  // The document stays alive until the inner Read returns, which covers each use of the values
  // queued in pending_. Repeated keys are left to the reader, which can name the object or
  // component they are in.
  const JsonDocument document = JsonDocument::Parse(text, file, RepeatedKeys::RefusedByReader);
  return Read(document.Root(), file, assets);
}

SceneReader::SceneReader(const std::string& file, AssetStore& assets, SceneContent& content)
    : file_(file), assets_(assets), content_(content) {}

// Climbs through the parents to the root, then appends on the way back: child 2 of root object 0
// gives "/objects/0/children/2".
std::string SceneReader::EntryPosition(std::size_t parent, std::size_t index) const {
  if (parent == kNoParent) return "/objects/" + std::to_string(index);
  return EntryPosition(held_[parent].parent, held_[parent].index) + "/children/" + std::to_string(index);
}

DataLocation SceneReader::ObjectPlace(std::size_t held) const {
  return {file_, held_[held].object->Name(), {}, {}, EntryPosition(held_[held].parent, held_[held].index)};
}

// A null `registered` means the type is not known yet; the component's name then stays empty and
// only the position tells which entry is meant.
DataLocation SceneReader::ComponentPlace(std::size_t held, std::size_t index,
                                         const ComponentRegistry::Entry* registered) const {
  DataLocation where = ObjectPlace(held);
  if (registered) where.component = registered->name;
  where.position += "/components/" + std::to_string(index);
  return where;
}

void SceneReader::ReadDocument(const JsonValue& document) {
  if (!document.IsObject()) RefuseValue(FilePlace(), "an object with an \"objects\" list", document);
  CheckJsonKeys(document, {"objects", "input"}, FilePlace(), "a scene file");
  if (const auto input = document.Find("input")) {
    if (!input->IsString()) RefuseValue(AtKey(FilePlace(), "input"), "a string", *input);
    content_.SetDefaultInput(std::string(input->String()));
  }
  // An empty "input" counts as none and skips both tests below. Otherwise the path is judged as
  // text before the disk is asked about it.
  const std::string& input = content_.DefaultInput();
  if (!input.empty() && !ProjectFolder::StaysInside(AssetStore::Normal(input))) {
    throw LoadError(AtKey(FilePlace(), "input"), "not a path inside the project folder: " + ShortPrefix(input));
  }
  if (!input.empty() && !std::filesystem::is_regular_file(assets_.FileOf(input))) {
    throw LoadError(AtKey(FilePlace(), "input"), "no such file: " + ShortPrefix(input));
  }
  const auto objects = document.Find("objects");
  if (objects && !objects->IsArray()) RefuseValue(AtKey(FilePlace(), "objects"), "an array", *objects);
  if (!objects) throw LoadError(FilePlace(), "no \"objects\" list");
  std::size_t i = 0;
  for (const JsonValue entry : objects->Items()) ReadObject(entry, kNoParent, i++);

  // Every object and component exists now, so references can be resolved.
  for (const Pending& pending : pending_) ReadPending(pending);
  // Runs after the last pending entry, so a check may look at fields of other components and
  // through references.
  for (const Checked& c : checks_) {
    const std::string problem = c.registered->check(*c.component);
    if (!problem.empty()) throw LoadError(ComponentPlace(c.held, c.index, c.registered), problem);
  }
}

// Creates one object, then its components, then its children by recursion. That order puts parents
// before children in held_ and lets ReadComponents finish before a child starts.
void SceneReader::ReadObject(const JsonValue& entry, std::size_t parent, std::size_t index) {
  const auto entryPlace = [&] { return FilePlace(EntryPosition(parent, index)); };
  if (!entry.IsObject()) RefuseValue(entryPlace(), "a scene object", entry);
  Slots given;
  // A bad key is kept until the name has been read, so that the error can say which object holds
  // it.
  const std::optional<KeyFault> fault = PickKeys(entry, kObjectKeys, given.data());
  std::string name = "New Object";
  if (const auto& value = given[kName]) {
    if (!value->IsString()) RefuseValue(AtKey(entryPlace(), "name"), "a string", *value);
    name = value->String();
  }
  if (fault) {
    DataLocation where = entryPlace();
    where.object = name;
    RefuseKey(where, *fault, kObjectKeys, "a scene object");
  }
  Transform* parentTransform = parent == kNoParent ? nullptr : &held_[parent].object->GetTransform();
  SceneObject& object = content_.CreateObject(std::move(name), parentTransform);
  // An index, not a pointer or reference into held_, because reading the children appends to the
  // vector and may move its elements.
  const std::size_t held = held_.size();
  held_.push_back(Held{&object, parent, index});
  ReadObjectKeys(given, held);
  if (const auto& components = given[kComponents]) {
    if (!components->IsArray()) RefuseValue(AtKey(ObjectPlace(held), "components"), "an array", *components);
    ReadComponents(*components, held);
  }
  if (const auto& children = given[kChildren]) {
    if (!children->IsArray()) RefuseValue(AtKey(ObjectPlace(held), "children"), "an array", *children);
    std::size_t i = 0;
    for (const JsonValue child : children->Items()) ReadObject(child, held, i++);
  }
}

void SceneReader::ReadObjectKeys(const Slots& given, std::size_t held) {
  SceneObject& object = *held_[held].object;
  NoteId(given[kObjectId], object, [&] { return ObjectPlace(held); });
  if (const auto& tag = given[kTag]) {
    if (!tag->IsString()) RefuseValue(AtKey(ObjectPlace(held), "tag"), "a string", *tag);
    object.SetTag(std::string(tag->String()));
  }
  if (const auto& layer = given[kLayer]) {
    // The kind is tested before the value is taken, so a fraction or a string is refused like 32
    // or -1; 0 and 31 pass.
    if (!layer->IsSigned() || layer->Signed() < 0 || layer->Signed() > 31) {
      RefuseValue(AtKey(ObjectPlace(held), "layer"), "a layer from 0 to 31", *layer);
    }
    object.SetLayer(static_cast<int>(layer->Signed()));
  }
  if (const auto& active = given[kActive]) {
    if (!active->IsBool()) RefuseValue(AtKey(ObjectPlace(held), "active"), "true or false", *active);
    object.SetActive(active->Bool());  // a held object stays inactive in the hierarchy either way
  }
  if (const auto& transform = given[kTransform]) {
    // The null registration marks this entry as a transform for ReadPending, which builds its
    // error place differently.
    pending_.push_back(Pending{&object.GetTransform(), *transform, held, nullptr, 0});
  }
}

void SceneReader::ReadComponents(const JsonValue& list, std::size_t held) {
  // One list serves all objects: children are read after their parent's components are done, so no
  // two uses overlap.
  types_.clear();
  std::size_t i = 0;
  for (const JsonValue entry : list.Items()) {
    const ComponentRegistry::Entry& registered = ReadComponent(entry, held, i++);
    types_.push_back(&registered);
  }
  // Checked once the object carries all of its components.
  for (std::size_t k = 0; k < types_.size(); ++k) {
    // types_ gains one item per entry, so k is also the entry's index in the file and gives the
    // right error position. A component may thus come before the one it requires.
    const std::vector<std::string> missing = ComponentRegistry::MissingRequirements(*types_[k], *held_[held].object);
    if (missing.empty()) continue;
    std::string names;
    for (const std::string& kind : missing) names += (names.empty() ? "" : ", ") + kind;
    throw LoadError(ComponentPlace(held, k, types_[k]), "missing required components on this object: " + names);
  }
}

// Attaches one component and queues its fields; the order of the tests decides how much an error
// can tell.
const ComponentRegistry::Entry& SceneReader::ReadComponent(const JsonValue& entry, std::size_t held,
                                                           std::size_t index) {
  if (!entry.IsObject()) RefuseValue(ComponentPlace(held, index, nullptr), "a component entry", entry);
  std::array<std::optional<JsonValue>, kComponentKeys.size()> given;
  const std::optional<KeyFault> fault = PickKeys(entry, kComponentKeys, given.data());
  // A repeated key is refused at once, since it may be "type" itself. An unknown key waits until
  // the type is found, so that its error names the component.
  if (fault && fault->repeated) RefuseKey(ComponentPlace(held, index, nullptr), *fault, kComponentKeys, "a component entry");
  const auto& type = given[kType];
  if (!type) throw LoadError(ComponentPlace(held, index, nullptr), "a component entry without its \"type\"");
  if (!type->IsString()) {
    RefuseValue(AtKey(ComponentPlace(held, index, nullptr), "type"), "a component type name", *type);
  }
  const ComponentRegistry::Entry* registered = ComponentRegistry::Instance().Get(type->String());
  if (!registered) {
    DataLocation where = ComponentPlace(held, index, nullptr);
    where.component = type->String();
    where.position += "/type";
    throw LoadError(where, "no component type of this name is registered");
  }
  const auto place = [&] { return ComponentPlace(held, index, registered); };
  if (fault) RefuseKey(place(), *fault, kComponentKeys, "a component entry");
  SceneObject& object = *held_[held].object;
  // Tested before Attach, so the new component is not on the object yet and cannot count as its
  // own duplicate.
  if (registered->onePerObject && object.OnlyOneAllowed(*registered->type)) {
    throw LoadError(place(), "a second " + registered->name + " on this object: an object carries at most one");
  }
  Component& component = object.Attach(registered->make());
  // The stored pointer is used after all reading, so the component must stay attached to its
  // object until then.
  if (registered->check) checks_.push_back(Checked{&component, held, registered, index});
  NoteId(given[kComponentId], component, place);
  if (const auto& enabled = given[kEnabled]) {
    // The cast comes before the value's test: on a type that is not a Behaviour the key itself is
    // an error, even when it holds true.
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) throw LoadError(AtKey(place(), "enabled"), "this component type has no enabled flag");
    if (!enabled->IsBool()) RefuseValue(AtKey(place(), "enabled"), "true or false", *enabled);
    behaviour->SetEnabled(enabled->Bool());
  }
  if (const auto& fields = given[kFields]) {
    pending_.push_back(Pending{&component, *fields, held, registered, index});
  }
  return *registered;
}

// Fills one transform or component. It needs the whole tree read first, because it hands ids_ to
// the field reader to look up references.
void SceneReader::ReadPending(const Pending& pending) {
  // A function rather than a finished value, so that the strings of a place are put together only
  // when it is asked for.
  const DataPlace place = [this, &pending] {
    if (pending.registered) {
      DataLocation where = ComponentPlace(pending.held, pending.index, pending.registered);
      where.position += "/fields";
      return where;
    }
    DataLocation where = ObjectPlace(pending.held);
    where.component = "Transform";
    where.position += "/transform";
    return where;
  };
  FieldReader(pending.fields, place, assets_, &ids_).Read(*pending.component);
  // Runs right after this component's own fields are in. Components later in pending_ are still
  // unfilled, so a test that looks at others belongs in the registered check. The error's field
  // name is added to the place.
  try {
    pending.component->CheckFields();
  } catch (const FieldError& e) {
    throw LoadError(AtKey(place(), e.Field()), e.what());
  }
}

// Objects and components share one id map, so an object with id 7 and a component with id 7 clash.
// An entry without an id is accepted, but nothing is put in the map for it.
template <class Place>
void SceneReader::NoteId(const std::optional<JsonValue>& id, Object& target, const Place& place) {
  if (!id) return;
  if (!id->IsSigned()) RefuseValue(AtKey(place(), "id"), "an integer id below 2^63", *id);
  if (!ids_.emplace(id->Signed(), &target).second) {
    throw LoadError(AtKey(place(), "id"), "id " + std::to_string(id->Signed()) + " is used twice in the file");
  }
}

}  // namespace platform
