/*
 * Converts between input axes and their text names through one table whose positions are the
 * enumeration's values, so a name's index in the table is itself the axis.
 */
#include "platform/input/InputAxis.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr std::array<std::string_view, kInputAxisCount> kNames = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

}  // namespace

std::string_view InputAxisName(InputAxis axis) { return kNames[static_cast<std::size_t>(axis)]; }

std::optional<InputAxis> InputAxisFromName(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<InputAxis>(it - kNames.begin());
}

}  // namespace platform
