#pragma once

#include <string>

#include "platform/window/MeshData.h"

namespace platform {

// Reads the triangles of a glTF 2.0 file (.gltf with its buffers, or .glb): every triangle
// primitive of the default scene's nodes, placed by the node transforms, one part per primitive
// in node order. Throws std::runtime_error naming the file when it cannot be read or holds none.
class GltfReader {
 public:
  static MeshData Read(const std::string& file);
};

}  // namespace platform
