/*
 * Lets agents walk over navigation meshes built from a floor, in some cases with a wall across the
 * direct way, and measures where they end up and what they report. Apart from the reload test, the
 * tests set up a scene, run at least one frame so that the mesh can be there, and only then ask
 * for a destination; further frames carry the walk out. The bounds are loose on purpose of the
 * geometry: braking, the agent's radius and the mesh itself leave an agent slightly off the exact
 * point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "support/NavScene.h"

using platform::NavMeshAgent;
using platform::Vector3;
using ::testing::HasSubstr;

namespace {

// Height is left out because the agent may stand up to 0.25 off the floor in these tests, which
// would otherwise use up most of the 0.25 to 0.3 allowed sideways.
float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavTest, AgentReachesItsDestinationAroundAnObstacle) {
  NavMeshAgent* agent = nullptr;
  Build([&](platform::Engine& e) {
    Floor(e);
    Wall(e);
    agent = &Agent(e, {-5.0f, 0.0f, 0.0f});
  });
  Frames(1);
  ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, 0.0f}));
  // The end position alone cannot tell a way round the wall from a way through it, so the largest
  // sideways distance is kept over the whole walk.
  float widest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    widest = std::max(widest, std::abs(agent->OwnTransform().Position().z));
  }
  EXPECT_LT(Across(agent->OwnTransform().Position(), {5.0f, 0.0f, 0.0f}), 0.3f);
  EXPECT_GT(widest, 4.0f) << "the wall ends 4 m from the middle line";
  EXPECT_NEAR(agent->OwnTransform().Position().y, 0.0f, 0.25f);
}

TEST_F(NavTest, PathLengthCountsTheWayRoundTheWall) {
  NavMeshAgent* agent = nullptr;
  Build([&](platform::Engine& e) {
    Floor(e);
    Wall(e);
    agent = &Agent(e, {-5.0f, 0.0f, 0.0f});
  });
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  // The agent has hardly moved after this one frame, so the remaining distance is still close to
  // the whole path. The bound of 12.5 leaves about 0.3 m for what it has walked.
  Frames(1);
  ASSERT_TRUE(agent->HasPath());
  // Straight across is 10 m; round either end of the wall at least 2 * sqrt(5^2 + 4^2) = 12.8 m.
  EXPECT_GT(agent->RemainingDistance(), 12.5f);
}

struct ObstacleCase {
  const char* name;
  bool trigger;
  bool moving;  // on a rigid body
  // True if the path has to lead round the wall.
  bool blocks;
};

class NavObstacle : public NavTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(NavObstacle, OnlyStaticSolidCollidersShapeTheMesh) {
  NavMeshAgent* agent = nullptr;
  Build([&](platform::Engine& e) {
    Floor(e);
    platform::BoxCollider& wall = Wall(e);
    wall.SetTrigger(GetParam().trigger);
    // A kinematic body is not pulled down by gravity, so the wall stands where the static one does
    // and only the presence of the body differs.
    if (GetParam().moving) wall.Owner().AddComponent<platform::RigidBody>().SetKinematic(true);
    agent = &Agent(e, {-5.0f, 0.0f, 0.0f});
  });
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  Frames(1);
  // The limit lies between the two possible paths: about 10 m straight through gives false, at
  // least 12.8 m round the wall gives true. The distance is printed because a bare comparison of
  // two bools would not show it.
  EXPECT_EQ(agent->RemainingDistance() > 12.5f, GetParam().blocks) << agent->RemainingDistance();
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Colliders, NavObstacle,
                         ::testing::Values(ObstacleCase{"StaticBox", false, false, true},
                                           ObstacleCase{"TriggerVolume", true, false, false},
                                           ObstacleCase{"RigidBody", false, true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(NavTest, SwitchedOffItStaysAndSwitchedOnItSnapsToTheMesh) {
  NavMeshAgent* agent = &AgentOnFloor({-5.0f, 0.0f, 0.0f});
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  Frames(5);
  agent->SetEnabled(false);
  // Read after switching off and compared exactly: five more frames must not move the agent even
  // slightly.
  const Vector3 stopped = agent->OwnTransform().Position();
  Frames(5);
  EXPECT_EQ(agent->OwnTransform().Position(), stopped);
  EXPECT_FALSE(agent->HasPath());
  agent->OwnTransform().SetPosition({3.0f, 1.5f, 2.0f});
  // No frame runs between this call and the next checks, so the snap from 1.5 above the floor has
  // to happen inside SetEnabled itself.
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnMesh());
  EXPECT_LT(Across(agent->OwnTransform().Position(), {3.0f, 0.0f, 2.0f}), 0.25f);
  EXPECT_NEAR(agent->OwnTransform().Position().y, 0.0f, 0.25f);
  Frames(5);
  EXPECT_LT(Across(agent->OwnTransform().Position(), {3.0f, 0.0f, 2.0f}), 0.25f) << "no old path taken up again";
}

TEST_F(NavTest, AnAgentOffTheMeshWarnsOnceAndStaysWhereItIs) {
  NavMeshAgent* agent = &AgentOnFloor({60.0f, 0.0f, 60.0f}, "Lost");
  // Several frames show that the warning is not repeated on each of them.
  Frames(3);
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "NavMeshAgent on 'Lost': warning: no navigation mesh near the object; the agent stays "
                              "where it is."}));
  EXPECT_FALSE(agent->IsOnMesh());
  // The target itself lies on the floor; it is the agent's own place off the mesh that makes the
  // request fail.
  EXPECT_FALSE(agent->SetDestination({0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(agent->OwnTransform().Position(), Vector3(60.0f, 0.0f, 60.0f));
}

TEST_F(NavTest, ADestinationOffTheMeshLeadsToTheNearestPoint) {
  NavMeshAgent* agent = &AgentOnFloor({0.0f, 0.0f, 0.0f});
  Frames(1);
  // The call succeeds although the target is 30 m beyond the edge, because the destination is
  // moved to the nearest point of the mesh.
  ASSERT_TRUE(agent->SetDestination({40.0f, 0.0f, 0.0f}));
  Frames(150);
  const Vector3 at = agent->OwnTransform().Position();
  EXPECT_GT(at.x, 8.5f) << "the floor ends at x = 10, less the agent's radius";
  EXPECT_LT(at.x, 10.0f);
  EXPECT_NEAR(at.z, 0.0f, 0.3f);
}

TEST_F(NavTest, StopHoldsTheAgentAndResumeTakesThePathUpAgain) {
  NavMeshAgent* agent = &AgentOnFloor({-5.0f, 0.0f, 0.0f});
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  Frames(5);
  agent->Stop();
  Frames(20);  // time to brake
  // Taken only after the braking frames, since Stop lets the agent slow down instead of freezing
  // it on the spot.
  const Vector3 held = agent->OwnTransform().Position();
  Frames(10);
  EXPECT_LT(Across(agent->OwnTransform().Position(), held), 0.01f);
  EXPECT_TRUE(agent->HasPath());
  agent->Resume();
  Frames(100);
  EXPECT_LT(Across(agent->OwnTransform().Position(), {5.0f, 0.0f, 0.0f}), 0.3f);
}

TEST_F(NavTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
  NavMeshAgent* agent = nullptr;
  Build([&](platform::Engine& e) {
    Floor(e);
    agent = &Agent(e, {-5.0f, 0.0f, 0.0f});
    agent->SetStoppingDistance(2.0f);
  });
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  Frames(150);
  const float left = Across(agent->OwnTransform().Position(), {5.0f, 0.0f, 0.0f});
  EXPECT_GT(left, 1.0f);
  EXPECT_LE(left, 2.1f);
  // Halting 2 m short does not count as giving the path up, so it is still held after the agent
  // stands.
  EXPECT_TRUE(agent->HasPath());
}

TEST_F(NavTest, WarpPutsTheAgentOnTheMeshWithoutAPath) {
  NavMeshAgent* agent = &AgentOnFloor({-5.0f, 0.0f, 0.0f});
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  // The path is dropped within the call, before a frame has run. The five frames below then show
  // that the old destination is not pursued.
  EXPECT_TRUE(agent->Warp({2.0f, 0.5f, -3.0f}));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
  Frames(5);
  EXPECT_LT(Across(agent->OwnTransform().Position(), {2.0f, 0.0f, -3.0f}), 0.25f);
  EXPECT_FALSE(agent->Warp({50.0f, 0.0f, 50.0f}));
}

TEST_F(NavTest, ReloadingALevelFindsItsMeshBuilt) {
  const int level = engine.RegisterScene("Assets/_Scenes/Boxes.scene", [](platform::Engine& e) {
    Floor(e);
    Wall(e);
    Agent(e, {-5.0f, 0.0f, 0.0f});
  });
  engine.LoadSceneNow(level);
  Frames(1);
  // Only the address is compared later. Finding the same one after the second load means the mesh
  // was kept and not built anew.
  const platform::NavMesh* first = Navigation().Mesh();
  ASSERT_NE(first, nullptr);
  engine.LoadSceneNow(level);
  EXPECT_EQ(Navigation().Mesh(), nullptr) << "not the mesh of the level torn down";
  Frames(1);
  EXPECT_EQ(Navigation().Mesh(), first);
}

TEST_F(NavTest, TheAgentTurnsTowardWhereItGoes) {
  NavMeshAgent* agent = &AgentOnFloor({0.0f, 0.0f, -5.0f});
  Frames(1);
  agent->SetDestination({5.0f, 0.0f, -5.0f});
  Frames(30);
  // A forward x above 0.9 means facing within about 26 degrees of +x, the direction of the walk.
  EXPECT_GT(agent->OwnTransform().Forward().x, 0.9f);
}

}  // namespace
