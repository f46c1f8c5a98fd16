/*
 * Turns the scene's colliders into world-space triangles and hashes the result. FromScene gathers
 * the colliders below the engine's roots, filters them and hands each to AddBox, which appends
 * eight vertices and twelve triangles to the two shared arrays. Fingerprint reads those arrays as
 * they stand, so it has to be called after the last box is in.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <array>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace platform {
namespace {

// The walk starts at the object itself, so a body on it counts as well as one on an ancestor.
bool MovesWithABody(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (t->Owner().Find<RigidBody>()) return true;
  }
  return false;
}

// The shape's extent in its object's local space, before the object's scale.
Vector3 BoxSizeOf(const Collider::Shape& shape) {
  switch (shape.kind) {
    case Collider::ShapeKind::Box:
      return shape.dimensions;
    case Collider::ShapeKind::Sphere:
      return Vector3(2.0f * shape.dimensions.x);
    case Collider::ShapeKind::Capsule:
      // A capsule with x = 0.5 and y = 2 becomes a box of 1 by 2 by 1.
      return Vector3(2.0f * shape.dimensions.x, shape.dimensions.y, 2.0f * shape.dimensions.x);
  }
  return shape.dimensions;
}

// Recast's up-facing triangle has cross(v1 - v0, v2 - v0) pointing up (its normal formula).
Vector3 RecastNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 e0 = b - a, e1 = c - a;
  return Vector3(e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x);
}

// Carries on from the hash passed in, so the order of calls and of bytes matters.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
}

}  // namespace

NavMeshGeometry NavMeshGeometry::FromScene(const Engine& engine) {
  NavMeshGeometry geometry;
  std::vector<Collider*> colliders;
  for (SceneObject* root : engine.Roots()) root->FindAllBelow<Collider>(colliders);
  for (Collider* collider : colliders) {
    if (!collider->TakesPart() || collider->IsTrigger() || MovesWithABody(collider->Owner())) continue;
    geometry.AddBox(collider->OwnTransform().WorldMatrix(), collider->Center(), BoxSizeOf(collider->GetShape()));
  }
  return geometry;
}

void NavMeshGeometry::AddBox(const Matrix4& world, const Vector3& center, const Vector3& size) {
  // Read before the corners are appended: after one earlier box there are 24 floats, so the new
  // corners start at index 8.
  const int first = static_cast<int>(vertices.size() / 3);
  std::array<Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks the x side, bit 1 y and bit 2 z, so corner 5 is (+, -, +). kFaces depends
    // on this numbering.
    const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    corners[i] = Vector3(world * Vector4(center + sign * size, 1.0f));
    vertices.insert(vertices.end(), {corners[i].x, corners[i].y, corners[i].z});
  }
  const Vector3 middle = Vector3(world * Vector4(center, 1.0f));
  // Each face by its four corners in order round the face.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& face : kFaces) {
    Vector3 faceMiddle(0.0f);
    for (int corner : face) faceMiddle += corners[corner] * 0.25f;
    // The table does not wind all faces alike. In an unscaled box both 0-1-5-4 (bottom) and
    // 2-3-7-6 (top) have normals pointing down, so the top gives a negative dot product and is
    // reversed. Testing the world corners also covers mirroring scales.
    const bool outward =
        glm::dot(RecastNormal(corners[face[0]], corners[face[1]], corners[face[2]]), faceMiddle - middle) >= 0.0f;
    const int a = first + face[0], b = first + face[1], c = first + face[2], d = first + face[3];
    if (outward) {
      triangles.insert(triangles.end(), {a, b, c, a, c, d});
    } else {
      triangles.insert(triangles.end(), {a, c, b, a, d, c});
    }
  }
}

std::uint64_t NavMeshGeometry::Fingerprint(const NavMeshSettings& settings) const {
  std::uint64_t hash = 14695981039346656037ull;
  // Hashing raw bytes works because the settings are five floats without padding; padding bytes
  // could make equal settings hash differently.
  Mix(hash, &settings, sizeof settings);
  Mix(hash, vertices.data(), vertices.size() * sizeof(float));
  Mix(hash, triangles.data(), triangles.size() * sizeof(int));
  return hash;
}

}  // namespace platform
