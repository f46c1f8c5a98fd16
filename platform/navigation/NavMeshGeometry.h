#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform {

class Engine;

// The triangles a navigation mesh is built from: the loaded scene's static, non-trigger
// colliders that take part in the physics (a collider on or below a rigid body moves, so it is
// left out). Boxes give their faces; spheres and capsules their bounding boxes.
struct NavMeshGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each, wound so that Recast sees up as up

  static NavMeshGeometry FromScene(const Engine& engine);
  void AddBox(const Matrix4& world, const Vector3& center, const Vector3& size);
  bool Empty() const { return triangles.empty(); }
  // Identifies the geometry and the settings it is built with, for the mesh cache.
  std::uint64_t Fingerprint(const struct NavMeshSettings& settings) const;
};

}  // namespace platform
