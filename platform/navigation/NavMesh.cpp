/*
 * Turns a level's triangles into a walkable Detour mesh and answers point queries on it. Build
 * runs in a fixed order: Recast voxelises the triangles, drops what an agent cannot stand on and
 * forms polygons, then Detour packs these into a single tile; a stage that fails ends the build
 * with null. The queries share one Detour query object and one filter, and they test or shrink
 * their search boxes against the stored bounds first, because Detour's cost grows with the box and
 * not with the polygons it finds.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace platform {
namespace {

// TileData puts this flag on the polygons and Build makes the filter ask for it. The two must
// agree, since the filter rejects a polygon that shares no flag with it.
constexpr unsigned short kWalkableFlag = 1;
// The size of the query's node pool, which limits how many polygons one search across the mesh can
// visit.
constexpr int kMaxSearchNodes = 2048;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Owns one Recast stage's data until the build moves on.
template <class T, void (*Free)(T*)>
struct Owned {
  T* data;
  ~Owned() { Free(data); }
};

// The output of each Recast stage, kept together because later stages read earlier ones. It may go
// when Build returns, as Detour's tile data is a separate copy. The context is made with false,
// which turns off Recast's own logging and timers.
struct RecastStages {
  rcContext context{false};
  Owned<rcHeightfield, rcFreeHeightField> heightfield{rcAllocHeightfield()};
  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
  Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
  Owned<rcPolyMesh, rcFreePolyMesh> polygons{rcAllocPolyMesh()};
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
};

// Turns lengths in metres into the cell counts Recast works in. Height and radius round up and the
// climb rounds down, so the mesh never promises more room or a higher step than the settings
// allow. With the defaults a cell is 0.2 m wide and 0.1 m high, giving a height of 20 cells, a
// climb of 4 and a radius of 3 (2.5 rounded up).
rcConfig ConfigFor(const NavMeshSettings& s, const NavMeshGeometry& geometry) {
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellSize * 0.5f;
  config.walkableSlopeAngle = s.maxSlope;
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(s.maxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Both areas are counted in cells, so their real size changes with the cell size. At 0.2 m a
  // cell covers 0.04 square metres: islands under 0.32 are dropped, and regions under 16 are
  // merged into neighbours where possible.
  config.minRegionArea = 8;
  config.mergeRegionArea = 400;
  // Six is also the most vertices Detour takes per polygon; with more, dtCreateNavMeshData would
  // refuse the mesh.
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = 6.0f * config.cs;
  config.detailSampleMaxError = config.ch;
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  // rcCalcBounds reads the first vertex unconditionally, so the geometry must not be empty; Build
  // checks that beforehand.
  rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
  return config;
}

// The grid's cells along one side, counted in double so that a far collider cannot overflow it;
// infinite for bounds or a cell size that are not finite.
double CellsAlong(float min, float max, float cellSize) {
  // Adding a half and rounding down gives the nearest whole count: 10.06 m in cells of 0.2 m is
  // 50.3, then 50.8, then 50.
  const double cells = (static_cast<double>(max) - min) / cellSize + 0.5;
  return std::isfinite(cells) && cellSize > 0.0f ? std::floor(cells) : HUGE_VAL;
}

// Sets the grid's size, or says why the level's bounds give none that can be built.
bool FitGrid(rcConfig& config, std::string_view surface) {
  const double width = CellsAlong(config.bmin[0], config.bmax[0], config.cs);
  const double height = CellsAlong(config.bmin[2], config.bmax[2], config.cs);
  // At 0.2 m a square of 400 m needs 2000 x 2000 cells and fits, while one of 420 m needs 2100 x
  // 2100 and does not. An infinite side fails the test, and so does the NaN from infinity times
  // zero, because comparing with NaN is false.
  if (width * height <= static_cast<double>(NavMesh::kMaxCells)) {
    config.width = static_cast<int>(width);
    config.height = static_cast<int>(height);
    return true;
  }
  char span[160];
  std::snprintf(span, sizeof span, "%.0f x %.0f m, more than %lld cells of %g m",
                static_cast<double>(config.bmax[0]) - config.bmin[0], static_cast<double>(config.bmax[2]) - config.bmin[2],
                NavMesh::kMaxCells, static_cast<double>(config.cs));
  Log::Error("Navigation mesh of " + std::string(surface) + ": the static colliders span " + span + "; no mesh is built.");
  return false;
}

// Fills the heightfield. Areas start at 0, not walkable, and only triangles within the slope limit
// are marked; steep ones are still rasterised, so walls take up space and block the way.
bool Rasterize(RecastStages& r, const rcConfig& c, const NavMeshGeometry& geometry) {
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  if (!rcCreateHeightfield(&r.context, *r.heightfield.data, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&r.context, c.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&r.context, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                            triangleCount, *r.heightfield.data, c.walkableClimb)) {
    return false;
  }
  // This filter comes first because it makes spans walkable again, such as a kerb within the climb
  // height, while the next two only take walkability away, at ledges and under low ceilings. Run
  // last, it could bring back spans they had removed.
  rcFilterLowHangingWalkableObstacles(&r.context, c.walkableClimb, *r.heightfield.data);
  rcFilterLedgeSpans(&r.context, c.walkableHeight, c.walkableClimb, *r.heightfield.data);
  rcFilterWalkableLowHeightSpans(&r.context, c.walkableHeight, *r.heightfield.data);
  return true;
}

// Each stage reads what the one before it wrote, and the chain stops at the first failure. Erosion
// has to precede the regions: it pulls the walkable area back from walls by the agent's radius, so
// a point on the finished mesh is a place where the agent's centre fits.
bool BuildPolygons(RecastStages& r, const rcConfig& c) {
  return rcBuildCompactHeightfield(&r.context, c.walkableHeight, c.walkableClimb, *r.heightfield.data,
                                   *r.compact.data) &&
         rcErodeWalkableArea(&r.context, c.walkableRadius, *r.compact.data) &&
         rcBuildDistanceField(&r.context, *r.compact.data) &&
         rcBuildRegions(&r.context, *r.compact.data, 0, c.minRegionArea, c.mergeRegionArea) &&
         rcBuildContours(&r.context, *r.compact.data, c.maxSimplificationError, c.maxEdgeLen, *r.contours.data) &&
         rcBuildPolyMesh(&r.context, *r.contours.data, c.maxVertsPerPoly, *r.polygons.data) &&
         rcBuildPolyMeshDetail(&r.context, *r.polygons.data, *r.compact.data, c.detailSampleDist,
                               c.detailSampleMaxError, *r.detail.data);
}

// Detour's tile data for the polygons, or null.
unsigned char* TileData(const RecastStages& r, const rcConfig& c, const NavMeshSettings& s, int& size) {
  // Recast leaves the polygon flags for its caller to fill; unless they are set here, the filter
  // would reject the whole mesh.
  rcPolyMesh& polygons = *r.polygons.data;
  for (int i = 0; i < polygons.npolys; ++i) {
    polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  dtNavMeshCreateParams params{};
  params.verts = polygons.verts;
  params.vertCount = polygons.nverts;
  params.polys = polygons.polys;
  params.polyAreas = polygons.areas;
  params.polyFlags = polygons.flags;
  params.polyCount = polygons.npolys;
  params.nvp = polygons.nvp;
  params.detailMeshes = r.detail.data->meshes;
  params.detailVerts = r.detail.data->verts;
  params.detailVertsCount = r.detail.data->nverts;
  params.detailTris = r.detail.data->tris;
  params.detailTriCount = r.detail.data->ntris;
  // These three are in metres, unlike the cell counts of the same names in the config.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, polygons.bmin);
  rcVcopy(params.bmax, polygons.bmax);
  params.cs = c.cs;
  params.ch = c.ch;
  // The tree lets a box search skip most of the tile instead of testing each polygon in it.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  return data;
}

}  // namespace

// Also runs for a mesh that Build drops halfway, when query_ is still null; Detour's free
// functions accept null. The query goes first because it points to the mesh.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                        std::string_view surface) {
  if (geometry.Empty()) return nullptr;
  rcConfig config = ConfigFor(settings, geometry);
  if (!FitGrid(config, surface)) return nullptr;
  RecastStages stages;
  if (!Rasterize(stages, config, geometry) || !BuildPolygons(stages, config)) {
    Log::Error("Navigation mesh: Recast could not build the level's mesh.");
    return nullptr;
  }
  // Nowhere to walk is an ordinary result, so it returns without an error line. Detour refuses a
  // mesh without vertices, which would otherwise be logged as a failure.
  if (stages.polygons.data->npolys == 0) return nullptr;
  int size = 0;
  unsigned char* data = TileData(stages, config, settings, size);
  if (!data) {
    Log::Error("Navigation mesh: Detour refused the level's mesh data.");
    return nullptr;
  }
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = settings;
  mesh->boundsMin_ = Vector3(config.bmin[0], config.bmin[1], config.bmin[2]);
  mesh->boundsMax_ = Vector3(config.bmax[0], config.bmax[1], config.bmax[2]);
  mesh->mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the tile data once init succeeds and frees it with
  // itself. After a failed init the data still belongs to Build, which has to free it.
  if (dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Log::Error("Navigation mesh: Detour could not take the level's mesh.");
    return nullptr;
  }
  mesh->query_ = dtAllocNavMeshQuery();
  mesh->query_->init(mesh->mesh_, kMaxSearchNodes);
  mesh->filter_ = std::make_unique<dtQueryFilter>();
  mesh->filter_->setIncludeFlags(kWalkableFlag);
  return mesh;
}

// The added metre keeps the reach above zero along an axis where the mesh is flat: bounds of 20 x
// 0 x 10 m give 84, 4 and 44.
Vector3 NavMesh::Reach() const { return 4.0f * (boundsMax_ - boundsMin_ + Vector3(1.0f)); }

// Detour walks every tile cell that a search box covers in x and z, and numbers the cells in ints:
// a box far off the mesh or far wider than it would cost the square of its size or overflow.
bool NavMesh::MayHoldPolygons(const Vector3& point, const Vector3& halfExtents) const {
  // Height is left out because only x and z decide how many tile cells are walked; a box at the
  // wrong height simply finds nothing. A box that just touches the bounds counts.
  return IsFinite(point) && IsFinite(halfExtents) && point.x + halfExtents.x >= boundsMin_.x &&
         point.z + halfExtents.z >= boundsMin_.z && point.x - halfExtents.x <= boundsMax_.x &&
         point.z - halfExtents.z <= boundsMax_.z;
}

std::optional<Vector3> NavMesh::NearestPoint(const Vector3& point, const Vector3& halfExtents) const {
  // A box wider than a few times the mesh is searched as one of that size.
  const Vector3 extents = glm::min(halfExtents, Reach());
  // The test uses the shrunken box, so infinite half extents are accepted and searched as Reach.
  if (!MayHoldPolygons(point, extents)) return std::nullopt;
  dtPolyRef polygon = 0;
  float nearest[3];
  const dtStatus status = query_->findNearestPoly(&point.x, &extents.x, filter_.get(), &polygon, nearest);
  // Detour reports success even when the box holds no polygon, so the reference must be checked
  // too; nearest is not meaningful without one.
  if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
  return Vector3(nearest[0], nearest[1], nearest[2]);
}

std::optional<Vector3> NavMesh::NearestPointAnywhere(const Vector3& point) const {
  if (!IsFinite(point)) return std::nullopt;
  // A point far away is brought in along its direction from the mesh's centre, to a few times the
  // mesh's size: the search then costs what the mesh's size allows, not what the distance would.
  const Vector3 reach = Reach();
  const glm::dvec3 center = (glm::dvec3(boundsMin_) + glm::dvec3(boundsMax_)) * 0.5;
  const glm::dvec3 offset = glm::dvec3(point) - center;
  const double distance = glm::length(offset);
  const double farthest = glm::length(glm::dvec3(reach));
  // Computed in double, since squaring a very distant float coordinate could overflow. For bounds
  // of 20 x 0 x 10 m the farthest distance is about 94.9 m, so a point 1000 m out along x from the
  // centre is searched from 94.9 m out.
  const Vector3 seen = distance > farthest ? Vector3(center + offset * (farthest / distance)) : point;
  // Starts small and quadruples, so a point near the mesh stays cheap. With the default agent the
  // half extents in x are 2, 8 and 32; when the reach is 84 by 44 the next, 128, is too wide and
  // the scan of all polygons takes over.
  Vector3 extents(2.0f * settings_.agentRadius + 1.0f, settings_.agentHeight + 1.0f, 2.0f * settings_.agentRadius + 1.0f);
  for (; extents.x <= reach.x && extents.z <= reach.z; extents *= 4.0f) {
    if (auto found = NearestPoint(seen, extents)) return found;
  }
  return NearestOfAllPolygons(seen);
}

// The last resort of NearestPointAnywhere: a plain scan whose cost depends on the polygon count
// and not on the distance. It applies the filter's flags by hand, because closestPointOnPoly takes
// no filter. The result is empty only when no polygon gives a point.
std::optional<Vector3> NavMesh::NearestOfAllPolygons(const Vector3& point) const {
  const dtNavMesh& mesh = *mesh_;
  std::optional<Vector3> best;
  double bestDistance = HUGE_VAL;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      if (!(tile->polys[i].flags & filter_->getIncludeFlags())) continue;
      Vector3 closest;
      // A polygon's reference is its tile's base with the polygon's index in the low bits.
      if (dtStatusFailed(query_->closestPointOnPoly(base | static_cast<dtPolyRef>(i), &point.x, &closest.x, nullptr))) {
        continue;
      }
      const double distance = glm::length(glm::dvec3(point) - glm::dvec3(closest));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = closest;
      }
    }
  }
  return best;
}

// Looks up the polygon itself instead of calling NearestPoint, because the random search needs a
// polygon reference to start from. It spreads from there through linked polygons, which makes the
// result reachable. The circle limits which polygons are visited, not where in them the point
// falls, so a large polygon can yield a point beyond the radius.
std::optional<Vector3> NavMesh::RandomPointAround(const Vector3& center, float radius) const {
  const Vector3 extents(2.0f, 4.0f, 2.0f);
  if (!std::isfinite(radius) || !MayHoldPolygons(center, extents)) return std::nullopt;
  dtPolyRef start = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&center.x, &extents.x, filter_.get(), &start, nearest)) || start == 0) {
    return std::nullopt;
  }
  dtPolyRef found = 0;
  float point[3];
  // Detour expects random numbers below 1, hence the upper end just short of it.
  const auto draw = [] { return Random::Range(0.0f, 0.9999f); };
  if (dtStatusFailed(query_->findRandomPointAroundCircle(start, nearest, radius, filter_.get(), draw, &found, point))) {
    return std::nullopt;
  }
  return Vector3(point[0], point[1], point[2]);
}

}  // namespace platform
