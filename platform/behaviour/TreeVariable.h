#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

class FieldVisitor;

enum class VariableKind { Transform, Object, Float, Int, Bool, Vector, String };

// "transform", "object", "float", "int", "bool", "vector", "string".
const char* VariableKindName(VariableKind kind);
std::optional<VariableKind> VariableKindNamed(const std::string& name);

// One shared variable of a tree: a name, a kind and a value of that kind. Tree files declare
// them with their defaults; a tree component in a scene sets its own values by name. In data:
//   { "name": "Target", "kind": "transform", "transform": 12 }   (scene: the id of an object)
//   { "name": "Speed", "kind": "float", "float": 3.5 }
class TreeVariable {
 public:
  std::string name;
  std::string kind;
  float floatValue = 0.0f;
  int intValue = 0;
  bool boolValue = false;
  Vector3 vectorValue{0.0f};
  std::string stringValue;
  Ref<SceneObject> object;
  Ref<Transform> transform;

  void DeclareFields(FieldVisitor& fields);

  // The kind, once checked (VariableKindNamed(kind)).
  VariableKind Kind() const { return *VariableKindNamed(kind); }
  // Takes the other's value (of the same kind).
  void SetValueFrom(const TreeVariable& other);
  bool SameValueAs(const TreeVariable& other) const;

  // The value as one of the kinds' types: float, int, bool, Vector3, std::string,
  // Ref<SceneObject> or Ref<Transform>.
  template <class T>
  T& As() {
    if constexpr (std::is_same_v<T, float>) return floatValue;
    else if constexpr (std::is_same_v<T, int>) return intValue;
    else if constexpr (std::is_same_v<T, bool>) return boolValue;
    else if constexpr (std::is_same_v<T, Vector3>) return vectorValue;
    else if constexpr (std::is_same_v<T, std::string>) return stringValue;
    else if constexpr (std::is_same_v<T, Ref<SceneObject>>) return object;
    else return transform;
  }
  // The scene object a transform or object variable holds, or null.
  SceneObject* HeldObject() const;
};

// The kind a variable of type T has.
template <class T>
constexpr VariableKind KindOf() {
  if constexpr (std::is_same_v<T, float>) return VariableKind::Float;
  else if constexpr (std::is_same_v<T, int>) return VariableKind::Int;
  else if constexpr (std::is_same_v<T, bool>) return VariableKind::Bool;
  else if constexpr (std::is_same_v<T, Vector3>) return VariableKind::Vector;
  else if constexpr (std::is_same_v<T, std::string>) return VariableKind::String;
  else if constexpr (std::is_same_v<T, Ref<SceneObject>>) return VariableKind::Object;
  else return VariableKind::Transform;
}

}  // namespace platform
