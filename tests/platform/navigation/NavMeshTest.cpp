/*
 * Checks how a navigation mesh is built from box colliders and searched for its nearest point,
 * above all at extreme distances. One part builds NavMesh directly from a NavMeshGeometry: too
 * wide a spread of colliders gives no mesh and one error line, while a small level far from the
 * origin works. Another searches a plain 20 m floor, and the last tests put both questions through
 * scene objects and an agent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSurface.h"
#include "support/NavScene.h"

using platform::NavMesh;
using platform::NavMeshGeometry;
using platform::Vector3;

namespace {

// The 20 m x 20 m floor of the box levels, top at y = 0, and what a case adds.
NavMeshGeometry FloorAnd(const std::vector<std::pair<Vector3, Vector3>>& boxes = {}) {
  NavMeshGeometry geometry;
  // Centred half a metre down and one metre thick, which puts the top at 0. The identity matrix
  // leaves the boxes where their centres say.
  geometry.AddBox(platform::Matrix4(1.0f), {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  for (const auto& [center, size] : boxes) geometry.AddBox(platform::Matrix4(1.0f), center, size);
  return geometry;
}

struct FarCase {
  std::string name;
  Vector3 center;
  Vector3 size;
  std::string span;
};

class NavMeshGrid : public ::testing::TestWithParam<FarCase> {
 protected:
  void SetUp() override { platform::Log::Clear(); }
};

// One far collider once made the grid overflow into a huge allocation, or cost seconds and
// gigabytes at load.
TEST_P(NavMeshGrid, BoundsNeedingMoreCellsThanTheLimitBuildNoMeshAndNameTheSurface) {
  const std::unique_ptr<NavMesh> mesh =
      NavMesh::Build(FloorAnd({{GetParam().center, GetParam().size}}), platform::NavMeshSettings{}, "surface 'Nav'");
  EXPECT_EQ(mesh, nullptr);
  EXPECT_EQ(platform::Log::Texts(platform::LogLevel::Error),
            std::vector<std::string>{"Navigation mesh of surface 'Nav': the static colliders span " + GetParam().span +
                                     " m, more than 4194304 cells of 0.2 m; no mesh is built."});
}

// The limit is 2048 * 2048 cells of 0.2 m. The last row is 409.8 / 0.2 = 2049 cells by 2048, or
// 4196352, just over it. The wall's row spans some 100010 m, from the floor's edge at -10 to the
// wall's far side at 100000.5.
INSTANTIATE_TEST_SUITE_P(
    Colliders, NavMeshGrid,
    ::testing::Values(FarCase{"PastTheIntRange", {-2147483649.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, "2147483658 x 20"},
                      FarCase{"WallAHundredKilometresOff", {1e5f, 1.0f, 0.0f}, {1.0f, 2.0f, 8.0f}, "100010 x 20"},
                      FarCase{"OneCellWiderThanTheLimitAllows",
                              {0.0f, -0.5f, 0.0f}, {409.8f, 1.0f, 409.6f}, "410 x 410"}),
    [](const auto& row) { return row.param.name; });

TEST(NavMeshGrid, ALevelFarOffTheOriginButSmallBuildsItsMesh) {
  NavMeshGeometry geometry;
  // What counts is the spread, not the distance from the origin: 20 m at 0.2 m a cell is 100 by
  // 100 cells.
  geometry.AddBox(platform::Matrix4(1.0f), {1e5f, -0.5f, -1e5f}, {20.0f, 1.0f, 20.0f});
  const std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry, platform::NavMeshSettings{}, "surface 'Nav'");
  ASSERT_NE(mesh, nullptr);
  const std::optional<Vector3> point = mesh->NearestPoint({1e5f, 0.0f, -1e5f}, {1.0f, 2.0f, 1.0f});
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->x, 1e5f, 0.5f);
}

class NearestPointAnywhere : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use `mesh` without
  // checking it.
  void SetUp() override { ASSERT_NE(mesh, nullptr); }
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(FloorAnd(), platform::NavMeshSettings{}, "surface 'Nav'");
};

// The walkable floor ends some 0.7 m inside its 10 m edges: half an agent, in whole cells.
TEST_F(NearestPointAnywhere, AFarPointFindsTheMeshsNearestEdgeHoweverFar) {
  // The tolerance of 0.3 used below is wider than one 0.2 m cell, since the edge at about 9.3
  // falls on whole cells. At 50 m up x and z are kept, but from 1000 km up the expected point is
  // the middle.
  const struct {
    const char* name;
    Vector3 point;
    Vector3 expected;
  } cases[] = {
      {"on the floor", {3.0f, 0.0f, -2.0f}, {3.0f, 0.0f, -2.0f}},
      {"forty metres east", {40.0f, 0.0f, 0.0f}, {9.3f, 0.0f, 0.0f}},
      {"ten thousand kilometres east", {1e7f, 0.0f, 0.0f}, {9.3f, 0.0f, 0.0f}},
      {"far north-west", {-1e30f, 0.0f, 1e30f}, {-9.3f, 0.0f, 9.3f}},
      {"fifty metres above", {2.0f, 50.0f, 2.0f}, {2.0f, 0.0f, 2.0f}},
      {"a thousand kilometres above, seen from straight over the middle", {2.0f, 1e6f, 2.0f}, {0.0f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    const std::optional<Vector3> found = mesh->NearestPointAnywhere(c.point);
    ASSERT_TRUE(found.has_value()) << c.name;
    EXPECT_NEAR(found->x, c.expected.x, 0.3f) << c.name;
    EXPECT_NEAR(found->y, c.expected.y, 0.3f) << c.name;
    EXPECT_NEAR(found->z, c.expected.z, 0.3f) << c.name;
  }
}

TEST_F(NearestPointAnywhere, APointThatIsNotFiniteFindsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One bad component at a time, in x, y and z, so a check that skipped an axis would show.
  for (const Vector3& point : {Vector3(nan, 0.0f, 0.0f), Vector3(0.0f, inf, 0.0f), Vector3(0.0f, 0.0f, -inf)}) {
    EXPECT_EQ(mesh->NearestPointAnywhere(point), std::nullopt);
    EXPECT_EQ(mesh->NearestPoint(point, {1.0f, 1.0f, 1.0f}), std::nullopt);
  }
}

TEST_F(NavTest, AFarColliderNamesTheLevelsSurfaceAndTheAgentStaysOffTheMesh) {
  platform::NavMeshAgent* agent = nullptr;
  Build([&](platform::Engine& e) {
    e.CreateObject("Walkways").AddComponent<platform::NavigationSurface>();
    Floor(e);
    Box(e, "Far Wall", {1e5f, 1.0f, 0.0f}, {1.0f, 2.0f, 8.0f});
    agent = &Agent(e, {0.0f, 0.0f, 0.0f}, "Seeker");
  });
  Frames(1);
  // The agent stands on the floor, yet one far wall costs the whole level its mesh.
  EXPECT_FALSE(agent->IsOnMesh());
  ASSERT_FALSE(ErrorLines().empty());
  EXPECT_EQ(ErrorLines()[0],
            "Navigation mesh of surface 'Walkways': the static colliders span 100010 x 20 m, more than 4194304 cells "
            "of 0.2 m; no mesh is built.");
}

TEST_F(NavTest, ADestinationThatIsNotFiniteIsRefused) {
  platform::NavMeshAgent& agent = AgentOnFloor({0.0f, 0.0f, 0.0f});
  Frames(1);
  ASSERT_TRUE(agent.IsOnMesh());
  // NaN is refused although the agent is on the mesh; 1e9 is finite and so accepted.
  EXPECT_FALSE(agent.SetDestination({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}));
  EXPECT_TRUE(agent.SetDestination({1e9f, 0.0f, 0.0f})) << "a far one leads to the nearest edge";
}

}  // namespace
