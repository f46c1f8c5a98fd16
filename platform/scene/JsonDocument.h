#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/JsonValue.h"

namespace platform {

// A data file's JSON, parsed whole. It reads as the project's other JSON reader does: a byte-order
// mark is skipped, integers too large for 64 bits become floats, and of a key written twice in one
// object the last value stands (in the first one's place). Values found in it live as long as it.
class JsonDocument {
 public:
  // Throws LoadError naming `file`: with the line and column of a syntax error, or for nesting
  // deeper than JsonNesting allows.
  static JsonDocument Parse(std::string_view text, const std::string& file);

  // An empty document: its root is null.
  JsonDocument() = default;

  JsonValue Root() const { return root_; }

 private:

  std::unique_ptr<simdjson::dom::parser> parser_;  // on the heap: values point into it
  JsonValue root_;
};

}  // namespace platform
