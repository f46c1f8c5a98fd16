/*
 * Feeds the stream's own generator through the mapping that Random::Range uses.
 */
#include "platform/core/RandomStream.h"

#include "platform/core/Random.h"

namespace platform {

float RandomStream::Range(float a, float b) {
  return detail::FloatFromBits(static_cast<std::uint32_t>(generator_()), a, b);
}

}  // namespace platform
