#pragma once

#include <string>

namespace platform {

// How deep any JSON the game reads may nest its arrays and objects. The parser refuses deeper
// text: building, copying and walking such a value recurses once per level, so ten thousand
// levels would overflow the stack.
struct JsonNesting {
  static constexpr int kMaxDepth = 128;
  // The refusal's wording.
  static std::string Problem() { return "nested deeper than " + std::to_string(kMaxDepth) + " levels"; }
};

}  // namespace platform
