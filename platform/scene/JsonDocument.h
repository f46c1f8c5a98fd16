#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/JsonValue.h"

namespace platform {

// Who refuses a key written twice in one object: the parse, with one walk over the document, or
// the reader, which meets every key anyway (FieldReader and PickKeys refuse a repeat they meet).
enum class RepeatedKeys { RefusedByParse, RefusedByReader };

// A data file's or an answer's JSON, parsed whole by the one reader every format goes through. A
// byte-order mark is skipped; anything after the document, a NUL byte included, is refused; so
// are numbers beyond the range of a double and integers past 64 bits, and nesting deeper than
// JsonNesting allows. Values found in it live as long as it.
class JsonDocument {
 public:
  // Throws LoadError naming `source`: for a syntax error with its line and column, for a repeated
  // key with its JSON pointer.
  static JsonDocument Parse(std::string_view text, const std::string& source,
                            RepeatedKeys repeats = RepeatedKeys::RefusedByParse);

  // An empty document: its root is null.
  JsonDocument() = default;

  JsonValue Root() const { return root_; }

 private:
  std::unique_ptr<simdjson::dom::parser> parser_;  // on the heap: values point into it
  JsonValue root_;
};

}  // namespace platform
