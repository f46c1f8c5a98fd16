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
  // It encloses a volume, so its faces turned away from the eye are never seen and are not drawn.
  bool closed = false;
  // Its texture coordinates run 0..1 over each flat face and count in units of the object's size
  // along that face when drawn, so a texture keeps its scale on a long wall.
  bool uvPerUnit = false;

  // The primitive of that name, one unit across and centred on its origin: "Box" (a cube),
  // "Sphere" (diameter 1), "Capsule" (diameter 1, 2 tall along y), "Plane" (1 by 1 in x and z,
  // facing up). None for another name. All but the plane are closed; the box's and the plane's
  // faces repeat textures by unit.
  static std::optional<MeshData> Primitive(std::string_view name);
};

}  // namespace platform
