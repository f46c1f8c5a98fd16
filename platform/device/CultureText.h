#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text operations by the rules of the device language's culture (Device::SystemLocale(); the
// root rules when it is undetermined). Texts are UTF-8; positions are byte offsets into them.
class CultureText {
 public:
  // Upper case: a Turkish device turns "i" into "İ", an English one into "I".
  static std::string ToUpper(std::string_view text);
  // Where the last occurrence of `value` in `text` starts, matching by the culture's collation
  // (so case and accents count, and canonically equal spellings match). Nothing when `value` does
  // not occur or is empty.
  static std::optional<std::size_t> LastIndexOf(std::string_view text, std::string_view value);
  // The byte length of the UTF-8 character that starts at `offset` (1 for a stray byte, 0 at the end).
  static std::size_t CharacterLength(std::string_view text, std::size_t offset);
};

}  // namespace platform
