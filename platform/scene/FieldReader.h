#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/scene/JsonValue.h"
#include "platform/scene/LoadError.h"

namespace platform {

class AssetStore;

// Whether a reader refuses keys that name nothing it reads, or skips them.
enum class UnknownKeys { Refused, Skipped };

// The objects and components of one scene file by their ids, for reference fields. Its entries
// live as long as one read of the file, so they come from a memory resource that frees them all
// at once.
using SceneIds = std::pmr::unordered_map<std::int64_t, Object*>;
// Where a JSON object lies in its file, worked out only when a message needs it.
using DataPlace = std::function<DataLocation()>;

// Reads declared fields from a JSON object. Every key must name a declared field and hold a value
// of its kind; a field without a key keeps the value it has. Values by kind:
//   bool: true/false; int, enum: an integer; uint32: a non-negative integer; float: a number;
//   string; Vector2/3/4: [x, y(, z(, w))]; Quaternion: [x, y, z, w]; list: an array of its
//   elements; record: an object of its own fields; reference to an asset kind (AssetRegistry): its
//   project path; other references: the id of a scene object or component of the same file (a
//   scene object's id on a component field means that object's first component of the field's
//   type), or null for none.
// A key written twice in one object is refused, whatever it names. Throws LoadError naming the
// field and its JSON position at the first problem.
class FieldReader final : public FieldVisitor {
 public:
  // `where` locates the JSON object (and outlives the reader); `ids` is null where scene
  // references are not allowed (asset files).
  FieldReader(const JsonValue& values, const DataLocation& where, AssetStore& assets, const SceneIds* ids)
      : FieldReader(values, &where, nullptr, &assets, ids, nullptr) {}
  FieldReader(const JsonValue&, DataLocation&&, AssetStore&, const SceneIds*) = delete;
  FieldReader(const JsonValue& values, const DataPlace& place, AssetStore& assets, const SceneIds* ids)
      : FieldReader(values, nullptr, &place, &assets, ids, nullptr) {}
  FieldReader(const JsonValue&, DataPlace&&, AssetStore&, const SceneIds*) = delete;
  // For a plain record read outside any asset store (settings, answers, tables): its reference
  // fields take only null. `unknown` says whether keys that name no field are refused or skipped,
  // for formats that allow more than the record reads.
  FieldReader(const JsonValue& values, const DataLocation& where, UnknownKeys unknown)
      : FieldReader(values, &where, nullptr, nullptr, nullptr, nullptr) {
    unknown_ = unknown;
  }
  FieldReader(const JsonValue&, DataLocation&&, UnknownKeys) = delete;

  template <DeclaresFields T>
  void Read(T& target) {
    ExpectObject();
    target.DeclareFields(*this);
    RefuseUnknownKeys([&target](FieldVisitor& names) { target.DeclareFields(names); });
  }

  void Visit(const char* name, FieldRef field) override;

 private:
  // One step into nested values, kept on the stack and spelt out only for an error.
  struct Step {
    const Step* parent;
    const char* key;    // null for a list element
    std::size_t index;  // of a list element
  };

  FieldReader(const JsonValue& values, const DataLocation* where, const DataPlace* place, AssetStore* assets,
              const SceneIds* ids, const Step* prefix)
      : values_(values), where_(where), place_(place), assets_(assets), ids_(ids), prefix_(prefix) {}

  void ExpectObject() const;
  // Throws for the first key written twice or (unless skipped) naming none of the fields `declare`
  // declares; declares them again only when some key was not used.
  void RefuseUnknownKeys(const std::function<void(FieldVisitor&)>& declare) const;
  void ReadValue(FieldRef& field, const JsonValue& value, const Step* at) const;
  void ReadReference(RefField& field, const JsonValue& value, const Step* at) const;
  void ReadSceneReference(RefField& field, const JsonValue& value, const Step* at) const;
  std::int64_t ReadInteger(const JsonValue& value, std::int64_t low, std::int64_t high,
                           const Step* at, const char* what) const;
  float ReadFloat(const JsonValue& value, const Step* at) const;
  void ReadFloats(const JsonValue& value, float* out, std::size_t count, const Step* at) const;
  [[noreturn]] void Fail(const Step* at, const std::string& problem) const;
  [[noreturn]] void Refuse(const Step* at, const std::string& what, const JsonValue& found) const;

  const JsonValue values_;  // a view, so a temporary may be passed
  const DataLocation* where_;  // one of these two is set
  const DataPlace* place_;
  AssetStore* assets_;  // null for a plain record
  const SceneIds* ids_;
  const Step* prefix_;  // the record's own place, for a nested record
  UnknownKeys unknown_ = UnknownKeys::Refused;
  std::size_t found_ = 0;  // declared fields that had a key, each counted once
};

// A JSON number as a float: every reader takes floats by this one rule. Throws "expected a
// number" for another value and "expected a number in the range of a float" for one beyond it.
float ReadFloat(const JsonValue& value, const DataLocation& where);
// How a JSON value shows in an error: "a string", "null", "2.5".
std::string DescribeJson(const JsonValue& value);
// Throws "expected <what>, found <value>" at `where`.
[[noreturn]] void RefuseValue(const DataLocation& where, const std::string& what, const JsonValue& found);
// The problem of a key written twice in one object.
std::string RepeatedKeyProblem(std::string_view key);
// A key an object should not hold: written twice, or none of those asked for.
struct KeyFault {
  std::string_view key;
  bool repeated;
};
// In one pass over an object: the value of each of `keys` in the slot of the same place (nothing
// for a key the object leaves out), and the first key that is written twice or none of them.
std::optional<KeyFault> PickKeys(const JsonValue& entry, std::span<const std::string_view> keys,
                                 std::optional<JsonValue>* slots);
// Throws for `fault` at `where`: "written twice", or "not a key of <what> (<allowed>)".
[[noreturn]] void RefuseKey(const DataLocation& where, const KeyFault& fault, std::span<const std::string_view> allowed,
                            const char* what);
// Refuses a key of `entry` written twice or not one of `allowed`, naming `what` the entry is.
void CheckJsonKeys(const JsonValue& entry, std::initializer_list<std::string_view> allowed, const DataLocation& where,
                   const char* what);
// `where` one key further in: the key joins the field path and the JSON pointer.
DataLocation AtKey(const DataLocation& where, const std::string& key);
// A JSON pointer step for `key`, escaped ("/a~1b" for "a/b").
std::string PointerStep(const std::string& key);

}  // namespace platform
