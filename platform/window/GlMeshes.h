#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/MeshData.h"

namespace platform {

// A mesh on the GPU: one vertex array, drawn part by part.
struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  std::vector<MeshPart> parts;
  bool closed = false;     // as MeshData says
  bool uvPerUnit = false;  // as MeshData says
  Vector3 boundsMin{0.0f}, boundsMax{0.0f};  // of its vertices, in its own space
};

// The meshes that renderers name, uploaded at first use and kept: primitives by name, glTF files
// by project path. A name that gives no mesh is logged once as an error and then draws nothing.
class GlMeshes {
 public:
  GlMeshes() = default;
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  // Null for a name that gives no mesh.
  const GpuMesh* Find(const std::string& name);
  // The unit quad from (-1, -1) to (1, 1) in x and y, for full-screen passes.
  const GpuMesh& Quad();

 private:
  GpuMesh Upload(const MeshData& data) const;

  std::unordered_map<std::string, GpuMesh> meshes_;
};

}  // namespace platform
