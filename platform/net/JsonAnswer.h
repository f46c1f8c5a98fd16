#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

// A back end's answer read as JSON under the same nesting limit as the project's files: building,
// copying and walking a value recurse once per level, so a deep answer would end the game.
struct JsonAnswer {
  // The value, or a discarded one when the text is not JSON or nests too deep.
  static nlohmann::json Parse(std::string_view text);
};

}  // namespace platform
