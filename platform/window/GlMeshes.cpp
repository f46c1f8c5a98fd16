/*
 * Loads meshes by name and keeps them on the GPU until the cache is destroyed. Find looks in
 * meshes_ first; on a miss Read produces the vertex data from a primitive or a glTF file, and
 * Upload puts it into buffers. Entries are never removed, and an unordered_map does not move its
 * elements, so the pointers and references handed out stay good as long as the cache lives.
 */
#include "platform/window/GlMeshes.h"

#include <cstddef>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/window/GltfReader.h"

namespace platform {
namespace {

// Two counter-clockwise triangles sharing the diagonal from corner 0 to corner 2. Texture
// coordinates start at the bottom left, as GL's do. GlFullScreenCopy draws exactly these 6
// indices.
MeshData FullScreenQuad() {
  MeshData quad;
  quad.vertices = {{{-1, -1, 0}, {0, 0, 1}, {0, 0}},
                   {{1, -1, 0}, {0, 0, 1}, {1, 0}},
                   {{1, 1, 0}, {0, 0, 1}, {1, 1}},
                   {{-1, 1, 0}, {0, 0, 1}, {0, 1}}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad.parts = {{0, 6}};
  return quad;
}

MeshData Read(const std::string& name) {
  // Primitive names are tried first, so a file of the same name is never reached. Every failure
  // below is thrown, for Find to log.
  if (auto primitive = MeshData::Primitive(name)) return std::move(*primitive);
  const std::filesystem::path root = ProjectFolder::Root();
  if (!ProjectFolder::ResolvesInside(root, name)) throw std::runtime_error("not a path inside the project folder");
  const std::filesystem::path file = root / name;
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) throw std::runtime_error("a folder, not a glTF file");
  return GltfReader::Read(file.string(), root);
}

}  // namespace

// The GL context must still be current. Entries without a vertex array are names that failed to
// load and own nothing.
GlMeshes::~GlMeshes() {
  for (auto& [name, mesh] : meshes_) {
    if (!mesh.vertexArray) continue;
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
}

const GpuMesh* GlMeshes::Find(const std::string& name) {
  auto it = meshes_.find(name);
  if (it == meshes_.end()) {
    GpuMesh mesh;
    try {
      mesh = Upload(Read(name));
    } catch (const std::exception& e) {
      Log::Error("Mesh '" + name + "' cannot be drawn: " + e.what());
    }
    // A failure is stored too, as a mesh whose vertex array is 0. Later calls then answer null
    // without reading the file or logging again.
    it = meshes_.emplace(name, std::move(mesh)).first;
  }
  return it->second.vertexArray ? &it->second : nullptr;
}

const GpuMesh& GlMeshes::Quad() {
  static const std::string kQuad = "<full-screen quad>";
  auto it = meshes_.find(kQuad);
  if (it == meshes_.end()) it = meshes_.emplace(kQuad, Upload(FullScreenQuad())).first;
  return it->second;
}

GpuMesh GlMeshes::Upload(const MeshData& data) const {
  GpuMesh mesh;
  mesh.parts = data.parts;
  mesh.closed = data.closed;
  mesh.uvPerUnit = data.uvPerUnit;
  if (!data.vertices.empty()) {
    // Starting from the first vertex rather than from zero keeps the origin out of the box:
    // vertices from x 5 to 7 give 5 to 7, not 0 to 7. A mesh without vertices keeps a box of zero
    // size.
    mesh.boundsMin = mesh.boundsMax = data.vertices.front().position;
    for (const MeshVertex& v : data.vertices) {
      mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
      mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
  }
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indices);
  // The vertex array remembers this binding, so it must be bound already, and is unbound before
  // any other index buffer can replace it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  // Locations 0, 1 and 2 must agree with the layouts in the vertex shaders. Each call also records
  // the array buffer bound at the time.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  return mesh;
}

}  // namespace platform
