/*
 * Counts and looks up the contents of a parsed value; a wrong kind gives 0 or nothing instead of
 * an error, and Find scans members in order until one matches.
 */
#include "platform/scene/JsonValue.h"

namespace platform {

std::size_t JsonValue::Size() const {
  if (IsArray()) return element_.get_array().value_unsafe().size();
  if (IsObject()) return element_.get_object().value_unsafe().size();
  return 0;
}

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return std::nullopt;
  const simdjson::dom::object object = element_.get_object().value_unsafe();
  for (const auto member : object) {
    if (member.key == key) return JsonValue(member.value);
  }
  return std::nullopt;
}

}  // namespace platform
