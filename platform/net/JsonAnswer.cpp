/*
 * Measures nesting on the raw text before the recursive parser sees it; malformed text yields a
 * discarded value instead of an exception.
 */
#include "platform/net/JsonAnswer.h"

#include "platform/scene/JsonNesting.h"

namespace platform {

nlohmann::json JsonAnswer::Parse(std::string_view text) {
  if (!JsonNesting::FirstTooDeep(text).empty()) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace platform
