#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Draws of its own, apart from the process-wide sequence of Random, for what only shows on screen
// (an interface animation): drawing from it leaves the game's own draws as they were.
class RandomStream {
 public:
  explicit RandomStream(std::uint32_t seed) : generator_(seed) {}
  // Uniform in [a, b], both ends included, the ends in either order (as Random::Range).
  float Range(float a, float b);

 private:
  std::mt19937 generator_;
};

}  // namespace platform
