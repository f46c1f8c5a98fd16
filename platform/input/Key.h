#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The keyboard keys a window reports. Each has a text name ("E", "Tab", "Space",
// "Left Control", "Up Arrow", "0") by which input files and scene data name it.
enum class Key : unsigned char {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Tab, Return, Escape, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::RightAlt) + 1;

std::string_view KeyName(Key key);
// The key with exactly this name (case matters), or none.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
