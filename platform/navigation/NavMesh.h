#pragma once

#include <memory>
#include <optional>

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

struct NavMeshGeometry;

// A built navigation mesh (one Detour tile) with its query. Points are world positions.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null when the geometry leaves nowhere to walk, or Recast fails (an error line says why).
  static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

  // The nearest point of the mesh within the box of `halfExtents` around `point`.
  std::optional<Vector3> NearestPoint(const Vector3& point, const Vector3& halfExtents) const;
  // The nearest point of the mesh, however far away.
  std::optional<Vector3> NearestPointAnywhere(const Vector3& point) const;
  // A random point of the mesh reachable from `center` and about `radius` from it at most.
  std::optional<Vector3> RandomPointAround(const Vector3& center, float radius) const;

  const NavMeshSettings& Settings() const { return settings_; }
  dtNavMesh& Detour() const { return *mesh_; }
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const { return *filter_; }

 private:
  NavMesh() = default;

  NavMeshSettings settings_;
  Vector3 boundsMin_{0.0f}, boundsMax_{0.0f};
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace platform
