#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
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
  static std::unique_ptr<SceneContent> Read(const nlohmann::ordered_json& document, const std::string& file,
                                            AssetStore& assets);
  static std::unique_ptr<SceneContent> Read(const std::string& text, const std::string& file, AssetStore& assets);

 private:
  struct Pending {
    Component* component;
    const nlohmann::ordered_json* fields;
    DataLocation where;
  };
  struct Checked {
    Component* component;
    ComponentRegistry::Check check;
    DataLocation where;
  };

  SceneReader(const std::string& file, AssetStore& assets, SceneContent& content);
  void ReadDocument(const nlohmann::ordered_json& document);
  void ReadObject(const nlohmann::ordered_json& entry, const std::string& position, Transform* parent);
  void ReadObjectKeys(const nlohmann::ordered_json& entry, const DataLocation& where, SceneObject& object);
  void ReadComponents(const nlohmann::ordered_json& list, const DataLocation& where, SceneObject& object);
  // The component's type name.
  std::string ReadComponent(const nlohmann::ordered_json& entry, const DataLocation& where, SceneObject& object);
  void NoteId(const nlohmann::ordered_json& entry, const DataLocation& where, Object& target);

  std::string file_;
  AssetStore& assets_;
  SceneContent& content_;
  SceneIds ids_;
  std::vector<Pending> pending_;
  std::vector<Checked> checks_;  // run once every field of the file is read
};

}  // namespace platform
