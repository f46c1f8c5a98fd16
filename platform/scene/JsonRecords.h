#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace platform {

// The JSON object mapper for plain records that declare their fields with DeclareFields: one JSON
// member per field, named as declared. Booleans, numbers, strings and enumerations (by their
// integer value) map to JSON values, vectors and rotations to arrays ([x, y, z, w] for a
// rotation), lists to arrays and nested records to objects. A reference cannot be written as text:
// it is written as null and only null is read into one.
using FieldDeclaration = std::function<void(FieldVisitor&)>;

// Fills the declared fields from a JSON object, by member name: the order of the members does not
// matter, members the record does not declare are ignored and fields without a member keep their
// value. Returns "" on success, else what is wrong and at which member; fields may then be
// partly filled.
std::string ReadJsonFields(std::string_view text, const FieldDeclaration& declare);
// Pretty-printed JSON (four spaces) with the members in declaration order. Text is UTF-8.
std::string WriteJsonFields(const FieldDeclaration& declare);

// A record read from JSON text; nothing, and the reason in `error`, when the text is not an object
// that fits the record. Nothing is half-read: the record is built whole or not returned.
template <DeclaresFields T>
std::optional<T> RecordFromJson(std::string_view text, std::string* error = nullptr) {
  T record{};
  std::string problem = ReadJsonFields(text, [&record](FieldVisitor& fields) { record.DeclareFields(fields); });
  if (!problem.empty()) {
    if (error) *error = std::move(problem);
    return std::nullopt;
  }
  return record;
}

template <DeclaresFields T>
std::string RecordToJson(const T& record) {
  // Writing only reads the fields; DeclareFields is not const because reading into them uses it too.
  T& fields = const_cast<T&>(record);
  return WriteJsonFields([&fields](FieldVisitor& visitor) { fields.DeclareFields(visitor); });
}

// A float as JSON in its shortest exact form (0.1f is written 0.1, not 0.10000000149011612).
nlohmann::ordered_json FloatToJson(float value);

}  // namespace platform
