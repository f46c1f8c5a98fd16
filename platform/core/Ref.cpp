/*
 * Builds the text of a failed dereference from the type name and, when one is known, the field
 * name.
 */
#include "platform/core/Ref.h"

namespace platform {
namespace {
std::string Describe(const std::string& typeName, const char* fieldName) {
  std::string text = "MissingReference: ";
  if (fieldName && *fieldName) text += "field '" + std::string(fieldName) + "' ";
  return text + "(" + typeName + ") is not set or its object was destroyed";
}
}  // namespace

// A null name is kept as an empty string, since std::string must not be built from null.
MissingReference::MissingReference(const std::string& typeName, const char* fieldName)
    : std::runtime_error(Describe(typeName, fieldName)), typeName_(typeName), fieldName_(fieldName ? fieldName : "") {}

}  // namespace platform
