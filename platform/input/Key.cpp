/*
 * Maps keys to their text names and back through one table indexed by the enumeration's value, so
 * a key added to one must take the same place in the other.
 */
#include "platform/input/Key.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Up Arrow", "Down Arrow", "Left Arrow", "Right Arrow",
    "Space", "Tab", "Return", "Escape", "Backspace",
    "Left Shift", "Right Shift", "Left Control", "Right Control", "Left Alt", "Right Alt",
};

}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  // The position is the key: "Up Arrow" follows 26 letters and 10 digits, so index 36 becomes
  // Key::UpArrow.
  return static_cast<Key>(it - kNames.begin());
}

}  // namespace platform
