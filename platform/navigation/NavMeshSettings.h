#pragma once

#include <cstdint>

namespace platform {

// How a navigation mesh is built: the size of the agents it is made for and the grid it is
// sampled on. Lengths in metres, the slope in degrees.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.2f;

  bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace platform
