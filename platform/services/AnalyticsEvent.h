#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One reported analytics event: its name and, when it has them, its string values in the order
// they were added. No values at all is told apart from an empty set of them.
struct AnalyticsEvent {
  using Values = std::vector<std::pair<std::string, std::string>>;
  std::string name;
  std::optional<Values> values;
};

}  // namespace platform
