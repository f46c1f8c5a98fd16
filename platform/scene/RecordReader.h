#pragma once

#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"

namespace platform {

// A plain record that declares its fields, read from JSON text by the one field reader: the
// document is an object whose keys are the record's fields (unknown keys refused or skipped as
// `unknown` says), fields without a key keep their defaults. Throws LoadError naming `source`;
// nothing is half-read, as the record is returned only whole.
template <DeclaresFields T>
T ReadRecord(std::string_view text, const std::string& source, UnknownKeys unknown = UnknownKeys::Refused) {
  const JsonDocument document = JsonDocument::Parse(text, source);
  T record{};
  const DataLocation where{source, {}, {}, {}, {}};
  FieldReader(document.Root(), where, unknown).Read(record);
  return record;
}

}  // namespace platform
