#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonValue.h"
#include "platform/scene/LoadError.h"

namespace platform {

class AssetStore;
class Component;
class SceneContent;
class SceneObject;
class Transform;

// Reads a scene file (also the format of an object template) into held scene objects:
//   { "input": "<path of a default input timeline>",            (optional)
//     "objects": [ <object>, ... ] }
//   <object>: { "id": 1, "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//               "transform": { "localPosition": [x, y, z], "localRotation": [x, y, z, w],
//                              "localScale": [x, y, z] },
//               "components": [ { "type": "<registered name>", "id": 2, "enabled": true,
//                                 "fields": { "<declared name>": <value>, ... } }, ... ],
//               "children": [ <object>, ... ] }
// Every key but "objects" and a component's "type" may be left out. Ids are integers, unique in
// the file; fields take values as FieldReader describes. The file is refused whole, with one
// LoadError, for bad JSON, an unknown key, component type or field, a value of the wrong kind, a
// reference to a missing id or asset, or a component whose required siblings are missing.
class SceneReader {
 public:
  // The file's objects, held outside the running scene. Throws LoadError; a refused file leaves
  // nothing behind, not even the assets that it loaded.
  static std::unique_ptr<SceneContent> Read(const JsonValue& document, const std::string& file, AssetStore& assets);
  static std::unique_ptr<SceneContent> Read(std::string_view text, const std::string& file, AssetStore& assets);

 private:
  // A held object, with where its entry stands: the index of its parent in held_ (none for a
  // root) and its own in the parent's list.
  struct Held {
    SceneObject* object;
    std::size_t parent;
    std::size_t index;
  };
  static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
  using Slots = std::array<std::optional<JsonValue>, 8>;
  // A component whose entry's fields are read once every object and component exists.
  struct Pending {
    Component* component;
    JsonValue fields;
    std::size_t held;                          // its object, in held_
    const ComponentRegistry::Entry* registered;  // null for the object's transform
    std::size_t index;                         // in the object's "components" list
  };
  struct Checked {
    Component* component;
    std::size_t held;
    const ComponentRegistry::Entry* registered;
    std::size_t index;
  };

  SceneReader(const std::string& file, AssetStore& assets, SceneContent& content);
  void ReadDocument(const JsonValue& document);
  void ReadObject(const JsonValue& entry, std::size_t parent, std::size_t index);
  void ReadObjectKeys(const Slots& given, std::size_t held);
  void ReadComponents(const JsonValue& list, std::size_t held);
  const ComponentRegistry::Entry& ReadComponent(const JsonValue& entry, std::size_t held, std::size_t index);
  void ReadPending(const Pending& pending);
  template <class Place>
  void NoteId(const std::optional<JsonValue>& id, Object& target, const Place& place);

  // Places for messages, spelt out only when one is needed.
  DataLocation FilePlace(std::string position = {}) const { return {file_, {}, {}, {}, std::move(position)}; }
  // The JSON pointer of the entry at `index` in the list of `parent` ("/objects/3/children/1").
  std::string EntryPosition(std::size_t parent, std::size_t index) const;
  DataLocation ObjectPlace(std::size_t held) const;
  // The entry at `index` of the object's "components" (`registered` null before its type is known).
  DataLocation ComponentPlace(std::size_t held, std::size_t index, const ComponentRegistry::Entry* registered) const;

  const std::string& file_;
  AssetStore& assets_;
  SceneContent& content_;
  std::pmr::monotonic_buffer_resource idMemory_;
  SceneIds ids_{&idMemory_};
  std::vector<Held> held_;
  std::vector<const ComponentRegistry::Entry*> types_;  // of the object being read
  std::vector<Pending> pending_;
  std::vector<Checked> checks_;  // run once every field of the file is read
};

}  // namespace platform
