#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace platform {

// Writes plain records that declare their fields with DeclareFields as JSON text: one member per
// field, named as declared. Booleans, numbers, strings and enumerations (by their integer value)
// become JSON values, vectors and rotations arrays ([x, y, z, w] for a rotation), lists arrays and
// nested records objects. A reference cannot be written as text: it is written as null.
// ReadRecord reads such text back.
using FieldDeclaration = std::function<void(FieldVisitor&)>;

// Pretty-printed JSON (four spaces) with the members in declaration order. Text is UTF-8.
std::string WriteJsonFields(const FieldDeclaration& declare);

template <DeclaresFields T>
std::string RecordToJson(const T& record) {
  // Writing only reads the fields; DeclareFields is not const because reading into them uses it too.
  T& fields = const_cast<T&>(record);
  return WriteJsonFields([&fields](FieldVisitor& visitor) { fields.DeclareFields(visitor); });
}

// A float as JSON in its shortest exact form (0.1f is written 0.1, not 0.10000000149011612).
nlohmann::ordered_json FloatToJson(float value);

}  // namespace platform
