#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/scene/LoadError.h"

namespace platform {

class AssetStore;

// The objects and components of one scene file by their ids, for reference fields.
using SceneIds = std::unordered_map<std::int64_t, Object*>;

// Reads declared fields from a JSON object. Every key must name a declared field and hold a value
// of its kind; a field without a key keeps the value it has. Values by kind:
//   bool: true/false; int, enum: an integer; uint32: a non-negative integer; float: a number;
//   string; Vector2/3/4: [x, y(, z(, w))]; Quaternion: [x, y, z, w]; list: an array of its
//   elements; record: an object of its own fields; reference to an asset kind (AssetRegistry): its
//   project path; other references: the id of a scene object or component of the same file (a
//   scene object's id on a component field means that object's first component of the field's
//   type), or null for none.
// Throws LoadError naming the field and its JSON position at the first problem.
class FieldReader final : public FieldVisitor {
 public:
  // `where` locates the JSON object (and outlives the reader); `ids` is null where scene
  // references are not allowed (asset files).
  FieldReader(const nlohmann::ordered_json& values, const DataLocation& where, AssetStore& assets,
              const SceneIds* ids)
      : FieldReader(values, where, assets, ids, nullptr) {}
  FieldReader(const nlohmann::ordered_json&, DataLocation&&, AssetStore&, const SceneIds*) = delete;

  template <DeclaresFields T>
  void Read(T& target) {
    ExpectObject();
    target.DeclareFields(*this);
    RefuseUnknownKeys();
  }

  void Visit(const char* name, FieldRef field) override;

 private:
  // One step into nested values, kept on the stack and spelt out only for an error.
  struct Step {
    const Step* parent;
    const char* key;    // null for a list element
    std::size_t index;  // of a list element
  };

  FieldReader(const nlohmann::ordered_json& values, const DataLocation& where, AssetStore& assets,
              const SceneIds* ids, const Step* prefix)
      : values_(values), where_(where), assets_(assets), ids_(ids), prefix_(prefix) {}

  void ExpectObject() const;
  void RefuseUnknownKeys() const;
  void ReadValue(FieldRef& field, const nlohmann::ordered_json& value, const Step* at) const;
  void ReadReference(RefField& field, const nlohmann::ordered_json& value, const Step* at) const;
  void ReadSceneReference(RefField& field, const nlohmann::ordered_json& value, const Step* at) const;
  std::int64_t ReadInteger(const nlohmann::ordered_json& value, std::int64_t low, std::int64_t high,
                           const Step* at, const char* what) const;
  float ReadFloat(const nlohmann::ordered_json& value, const Step* at) const;
  void ReadFloats(const nlohmann::ordered_json& value, float* out, std::size_t count, const Step* at) const;
  [[noreturn]] void Fail(const Step* at, const std::string& problem) const;
  [[noreturn]] void Refuse(const Step* at, const std::string& what, const nlohmann::ordered_json& found) const;

  const nlohmann::ordered_json& values_;
  const DataLocation& where_;
  AssetStore& assets_;
  const SceneIds* ids_;
  const Step* prefix_;  // the record's own place, for a nested record
  std::vector<const char*> declared_;
};

// Whether the value is an integer that an id can hold (ids of 2^63 or more would wrap around).
bool IsSignedId(const nlohmann::ordered_json& value);
// How a JSON value shows in an error: "a string", "null", "2.5".
std::string DescribeJson(const nlohmann::ordered_json& value);
// Throws "expected <what>, found <value>" at `where`.
[[noreturn]] void RefuseValue(const DataLocation& where, const std::string& what, const nlohmann::ordered_json& found);
// Refuses a key of `entry` that is not one of `allowed`, naming `what` the entry is.
void CheckJsonKeys(const nlohmann::ordered_json& entry, std::initializer_list<const char*> allowed,
                   const DataLocation& where, const char* what);
// `where` one key further in: the key joins the field path and the JSON pointer.
DataLocation AtKey(const DataLocation& where, const std::string& key);
// A JSON pointer step for `key`, escaped ("/a~1b" for "a/b").
std::string PointerStep(const std::string& key);

}  // namespace platform
