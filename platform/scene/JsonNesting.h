#pragma once

#include <string>
#include <string_view>

namespace platform {

// How deep a JSON document read from a file may nest its arrays and objects. Deeper documents are
// refused before they are parsed: building, copying and walking such a value recurses once per
// level, so ten thousand levels would overflow the stack.
struct JsonNesting {
  static constexpr int kMaxDepth = 128;
  // Where the first bracket past the limit stands ("line 3, column 14"), or "" when the text
  // stays within it. Only brackets outside strings count; the text need not be valid JSON.
  static std::string FirstTooDeep(std::string_view text);
  // The refusal's wording.
  static std::string Problem() { return "nested deeper than " + std::to_string(kMaxDepth) + " levels"; }
};

}  // namespace platform
