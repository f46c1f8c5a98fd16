#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/window/MeshData.h"

namespace platform {

// Reads the triangles of a glTF 2.0 file (.gltf with its buffers, or .glb): every triangle
// primitive of the default scene's nodes, placed by the node transforms, one part per primitive
// in node order. Throws std::runtime_error naming the file when it cannot be read or holds none,
// when an accessor or index lies outside its data, when the mesh grows past kMaxVertices, or when
// a buffer's uri is absolute or leads out of `project` (a data: uri is read in place).
class GltfReader {
 public:
  // Far above the level's models, far below what would exhaust memory.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;
  static constexpr std::size_t kMaxVertices = std::size_t{1} << 22;

  static MeshData Read(const std::string& file, const std::filesystem::path& project);
};

}  // namespace platform
