#pragma once

#include <memory>
#include <optional>
#include <string_view>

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

  // The most grid cells a mesh is sampled on: 2048 x 2048, some 400 m a side at the default cell
  // size; a far stray collider would otherwise cost seconds and gigabytes.
  static constexpr long long kMaxCells = 2048LL * 2048LL;

  // Null when the geometry leaves nowhere to walk, when its bounds need more than kMaxCells (an
  // error line names `surface` and the bounds), or when Recast fails (an error line says why).
  static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                        std::string_view surface);

  // The nearest point of the mesh within the box of `halfExtents` around `point` (a box many
  // times wider than the mesh is searched as one a few times its size); none for a point that is
  // not finite.
  std::optional<Vector3> NearestPoint(const Vector3& point, const Vector3& halfExtents) const;
  // The nearest point of the mesh, however far away, at a cost bounded by the mesh's size (a point
  // many times the mesh's size away is seen along its direction from the mesh's centre); none for
  // a point that is not finite.
  std::optional<Vector3> NearestPointAnywhere(const Vector3& point) const;
  // A random point of the mesh reachable from `center` and about `radius` from it at most; none
  // for a centre off the mesh or a radius that is not finite.
  std::optional<Vector3> RandomPointAround(const Vector3& center, float radius) const;

  const NavMeshSettings& Settings() const { return settings_; }
  dtNavMesh& Detour() const { return *mesh_; }
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const { return *filter_; }

 private:
  NavMesh() = default;
  std::optional<Vector3> NearestOfAllPolygons(const Vector3& point) const;
  // How far around the mesh's bounds a search box may reach.
  Vector3 Reach() const;
  // Whether a search box may find polygons: finite, and over the mesh's bounds in x and z.
  bool MayHoldPolygons(const Vector3& point, const Vector3& halfExtents) const;

  NavMeshSettings settings_;
  Vector3 boundsMin_{0.0f}, boundsMax_{0.0f};
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace platform
