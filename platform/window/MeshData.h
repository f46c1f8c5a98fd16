#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
};

// One part of a mesh, drawn with the renderer's material of the same index.
struct MeshPart {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Triangles on the CPU side, ready to upload: vertices, triangle indices, and the parts.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<MeshPart> parts;

  // The primitive of that name, one unit across and centred on its origin: "Box" (a cube),
  // "Sphere" (diameter 1), "Capsule" (diameter 1, 2 tall along y), "Plane" (1 by 1 in x and z,
  // facing up). None for another name.
  static std::optional<MeshData> Primitive(std::string_view name);
};

}  // namespace platform
