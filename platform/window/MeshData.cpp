/*
 * Builds the named shapes in memory, without any GL call. Box and Plane are put together from
 * AddQuad's flat faces, while Sphere and Capsule are one grid of rings that Rounded bends and
 * stretches. Primitive picks the builder by name, then adds the single part and the flags, which
 * the builders leave unset.
 */
#include "platform/window/MeshData.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // from pole to pole

void AddQuad(MeshData& mesh, Vector3 center, Vector3 right, Vector3 up) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  // The order of the factors decides the side: for Plane, (0, 0, 0.5) x (0.5, 0, 0) = (0, 0.25,
  // 0), which is up. Swapping `right` and `up` turns the face over.
  const Vector3 normal = glm::normalize(glm::cross(up, right));
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vector3 corners[4] = {center - right - up, center + right - up, center + right + up, center - right + up};
  // Each face gets four vertices of its own, since a shared corner could hold only one normal.
  for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], normal, uvs[i]});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

MeshData Box() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // back, facing -z
  AddQuad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // front, facing +z
  AddQuad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
  AddQuad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right
  AddQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top
  AddQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  AddQuad(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
  return mesh;
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it:
// 0 gives a sphere, 0.5 a capsule two units tall.
MeshData Rounded(float stretch) {
  MeshData mesh;
  const float pi = std::numbers::pi_v<float>;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = pi * static_cast<float>(ring) / kRings;
    const float y = std::cos(polar);
    const float r = std::sin(polar);
    // The last column repeats the first one's place with u = 1 instead of 0, so the texture does
    // not run backwards across the seam.
    for (int seg = 0; seg <= kSegments; ++seg) {
      const float around = 2.0f * pi * static_cast<float>(seg) / kSegments;
      const Vector3 normal(r * std::cos(around), y, r * std::sin(around));
      Vector3 position = normal * 0.5f;
      // With 0.5 the poles move from 0.5 and -0.5 to 1 and -1; the normals stay the sphere's.
      position.y += y >= 0.0f ? stretch : -stretch;
      mesh.vertices.push_back({position, normal, {static_cast<float>(seg) / kSegments, 1.0f - polar / pi}});
    }
  }
  for (int ring = 0; ring < kRings; ++ring) {
    for (int seg = 0; seg < kSegments; ++seg) {
      // A ring holds 25 vertices: ring 1, segment 2 gives a = 27 and b = 52, just below it.
      const auto a = static_cast<std::uint32_t>(ring * (kSegments + 1) + seg);
      const auto b = a + kSegments + 1;
      for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
    }
  }
  return mesh;
}

}  // namespace

std::optional<MeshData> MeshData::Primitive(std::string_view name) {
  std::optional<MeshData> mesh;
  if (name == "Box") mesh = Box();
  else if (name == "Sphere") mesh = Rounded(0.0f);
  else if (name == "Capsule") mesh = Rounded(0.5f);
  else if (name == "Plane") mesh = Plane();
  // An unknown name leaves before the mesh is touched.
  if (!mesh) return mesh;
  mesh->parts.push_back({0, static_cast<std::uint32_t>(mesh->indices.size())});
  mesh->closed = name != "Plane";
  mesh->uvPerUnit = name == "Box" || name == "Plane";
  return mesh;
}

}  // namespace platform
