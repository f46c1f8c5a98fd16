#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The named input axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y".
enum class InputAxis : unsigned char { Horizontal, Vertical, MouseX, MouseY };

inline constexpr std::size_t kInputAxisCount = static_cast<std::size_t>(InputAxis::MouseY) + 1;

std::string_view InputAxisName(InputAxis axis);
// The axis with exactly this name (case matters), or none.
std::optional<InputAxis> InputAxisFromName(std::string_view name);

}  // namespace platform
