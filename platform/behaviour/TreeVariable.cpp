/*
 * Keeps one value slot per kind in each variable, with the text in kind saying which slot counts.
 * The table below translates between that text and the enum in both directions. Kind()
 * dereferences the lookup's result, so the text must be one of the table's names before values are
 * compared or objects fetched.
 */
#include "platform/behaviour/TreeVariable.h"

#include <array>
#include <utility>

#include "platform/core/Fields.h"

namespace platform {
namespace {

constexpr std::array<std::pair<VariableKind, const char*>, 7> kKindNames{{
    {VariableKind::Transform, "transform"},
    {VariableKind::Object, "object"},
    {VariableKind::Float, "float"},
    {VariableKind::Int, "int"},
    {VariableKind::Bool, "bool"},
    {VariableKind::Vector, "vector"},
    {VariableKind::String, "string"},
}};

}  // namespace

const char* VariableKindName(VariableKind kind) {
  for (const auto& [k, name] : kKindNames) {
    if (k == kind) return name;
  }
  return "?";
}

// Matches the exact lower-case text; an unknown name gives nullopt, which lets a caller detect a
// bad kind.
std::optional<VariableKind> VariableKindNamed(const std::string& name) {
  for (const auto& [k, n] : kKindNames) {
    if (name == n) return k;
  }
  return std::nullopt;
}

void TreeVariable::DeclareFields(FieldVisitor& fields) {
  fields("name", name);
  fields("kind", kind);
  fields("float", floatValue);
  fields("int", intValue);
  fields("bool", boolValue);
  fields("vector", vectorValue);
  fields("string", stringValue);
  fields("object", object);
  fields("transform", transform);
}

// Copies every slot without looking at the kind, and leaves name and kind as they are. The result
// is meaningful only when both variables have the same kind.
void TreeVariable::SetValueFrom(const TreeVariable& other) {
  floatValue = other.floatValue;
  intValue = other.intValue;
  boolValue = other.boolValue;
  vectorValue = other.vectorValue;
  stringValue = other.stringValue;
  object = other.object;
  transform = other.transform;
}

// Compares only the slot of this variable's kind and does not look at the other's kind. Floats
// must match exactly.
bool TreeVariable::SameValueAs(const TreeVariable& other) const {
  switch (Kind()) {
    case VariableKind::Transform:
      return transform == other.transform;
    case VariableKind::Object:
      return object == other.object;
    case VariableKind::Float:
      return floatValue == other.floatValue;
    case VariableKind::Int:
      return intValue == other.intValue;
    case VariableKind::Bool:
      return boolValue == other.boolValue;
    case VariableKind::Vector:
      return vectorValue == other.vectorValue;
    case VariableKind::String:
      return stringValue == other.stringValue;
  }
  return false;
}

SceneObject* TreeVariable::HeldObject() const {
  if (Kind() == VariableKind::Object) return object.Get();
  // An empty transform reference falls through to null instead of being dereferenced.
  if (Kind() == VariableKind::Transform && transform) return &transform->Owner();
  return nullptr;
}

}  // namespace platform
