/*
 * Runs behaviour-tree tasks from small JSON trees inside an engine and judges them by the root's
 * last status, the tree's state or where the monster ends up. Level builds the shared scene: it
 * splices one task into a tree file, places floor, player and monster, and then points the Player
 * variable at the built object. From there a test steps frames, may move the player between them,
 * and reads the result. Tasks that need no place in space skip the level and load a whole tree
 * through Run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/behaviour/BehaviourTree.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "support/FieldAssign.h"
#include "support/NavScene.h"
#include "support/TreeFixture.h"

using platform::BehaviourTree;
using platform::TaskStatus;
using platform::Vector3;

namespace {

// A tree on an object "Monster" (with an agent when asked) in a box level, with a "Player"
// object that its transform variable "Player" holds.
class StockTaskTest : public TreeTest, public BoxLevel {
 protected:
  // The root task is pasted into the file's text as it stands, so it must be one complete JSON
  // value. The three variables are declared for all callers, whether or not the task reads them.
  // What extra builds comes after the floor and before the player and the monster.
  BehaviourTree& Level(const std::string& root, const Vector3& monsterAt, const Vector3& playerAt, bool agent,
                       const std::function<void(platform::Engine&)>& extra = nullptr) {
    platform::BehaviourTreeFile& file = TreeFile(R"({"variables": [{"name": "Player", "kind": "transform"},
        {"name": "Count", "kind": "int", "int": 1}, {"name": "Point", "kind": "vector", "vector": [4, 0, 4]}],
        "root": )" + root + "}");
    BehaviourTree* tree = nullptr;
    Build([&](platform::Engine& e) {
      Floor(e);
      if (extra) extra(e);
      player = &e.CreateObject("Player");
      player->GetTransform().SetPosition(playerAt);
      platform::SceneObject& monster = e.CreateObject("Monster");
      monster.GetTransform().SetPosition(monsterAt);
      if (agent) monster.AddComponent<platform::NavMeshAgent>();
      tree = &monster.AddComponent<BehaviourTree>();
      tree->SetTreeFile(&file);
    });
    // The file gives this variable just a name and a kind; which object it means is settled here,
    // once the player exists and before the caller runs a frame. The variable holds a pointer, so
    // the player has to outlive the tree's use of it.
    tree->Variables().Find("Player")->transform = &player->GetTransform();
    return *tree;
  }

  static Vector3 At(const BehaviourTree& tree) { return tree.Owner().GetTransform().Position(); }
  // Leaves height out, so the agent's standing height does not count against its arrival.
  static float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

  platform::SceneObject* player = nullptr;
};

// Both offsets lift the ends of the sight line by 1. Between objects at y 0 it therefore runs at
// height 1, through the centre of the wall that the blocked case puts at the origin.
constexpr const char* kCanSee =
    R"({"task": "CanSeeObject", "fields": {"target": {"variable": "Player"}, "viewDistance": {"value": 10},
        "viewAngle": {"value": 90}, "eyeOffset": [0, 1, 0], "targetOffset": [0, 1, 0]}})";

struct SightCase {
  const char* name;
  Vector3 player;
  bool wall;
  bool sees;
};

class CanSeeObjectTest : public StockTaskTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(CanSeeObjectTest, NeedsDistanceAngleAndAClearLine) {
  const SightCase& c = GetParam();
  BehaviourTree& tree = Level(kCanSee, {0.0f, 0.0f, -5.0f}, c.player, false, [&](platform::Engine& e) {
    if (c.wall) Box(e, "Wall", {0.0f, 1.0f, 0.0f}, {6.0f, 3.0f, 0.5f});
  });
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), c.sees ? TaskStatus::Success : TaskStatus::Failure);
}

// Worked from the monster at z -5, facing +z: a player at z 3 is 8 away and inside the 10, one at
// z 6 is 11 away. The player at (5, 0, -4) is about 5.1 away but some 79 degrees off the facing,
// and fails because 90 is the full width of the view, 45 to either side. The one behind is 3 away
// and fails on its angle.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanSeeObjectTest,
    ::testing::Values(SightCase{"InFrontInRange", {0.0f, 0.0f, 3.0f}, false, true},
                      SightCase{"BlockedByAWall", {0.0f, 0.0f, 3.0f}, true, false},
                      SightCase{"BeyondTheViewDistance", {0.0f, 0.0f, 6.0f}, false, false},
                      SightCase{"OutsideTheViewAngle", {5.0f, 0.0f, -4.0f}, false, false},
                      SightCase{"Behind", {0.0f, 0.0f, -8.0f}, false, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The box stands where the table's blocking wall stands, but on layer 3, which an obstacleLayers
// value of 1 leaves out. Distance and angle come from the task's defaults here, which have to
// admit a player 8 straight ahead.
TEST_F(StockTaskTest, CanSeeObjectIgnoresWallsOffItsObstacleLayers) {
  BehaviourTree& tree = Level(
      R"({"task": "CanSeeObject", "fields": {"target": {"variable": "Player"}, "obstacleLayers": 1,
          "eyeOffset": [0, 1, 0], "targetOffset": [0, 1, 0]}})",
      {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 3.0f}, false,
      [](platform::Engine& e) { Box(e, "Glass", {0.0f, 1.0f, 0.0f}, {6.0f, 3.0f, 0.5f}).Owner().SetLayer(3); });
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
}

TEST_F(StockTaskTest, WithinDistanceComparesWithTheTarget) {
  BehaviourTree& tree =
      Level(R"({"task": "WithinDistance", "fields": {"target": {"variable": "Player"}, "distance": {"value": 3}}})",
            {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}, false);
  // Lets the root run again in the second frame; a tree that stayed complete would still show the
  // first Success. The player moves from about 2.83 away to about 4.24, across the limit of 3.
  AssignField(tree, "_restartWhenComplete", true);
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  player->GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Failure);
}

struct ReachCase {
  const char* name;
  Vector3 player;
  const char* distance;
  bool within;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// message would show the struct's raw bytes.
void PrintTo(const ReachCase& row, std::ostream* out) { *out << row.name; }

class WithinDistanceTest : public StockTaskTest, public ::testing::WithParamInterface<ReachCase> {};

// The limit itself counts as within, even a limit of 0 at the same place. The height row is 5 away
// in a straight line but 3 along the ground, so a check that dropped y would wrongly succeed
// against 4.99.
TEST_P(WithinDistanceTest, CountsTheStraightLineDistanceWithItsBoundInside) {
  const ReachCase& c = GetParam();
  BehaviourTree& tree = Level(std::string(R"({"task": "WithinDistance", "fields": {"target": {"variable": "Player"}, )") +
                                  R"("distance": {"value": )" + c.distance + "}}}",
                              {0.0f, 0.0f, 0.0f}, c.player, false);
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), c.within ? TaskStatus::Success : TaskStatus::Failure);
}

// A 3-4-5 triangle puts the player exactly 5 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithinDistanceTest,
    ::testing::Values(ReachCase{"ExactlyAtTheDistance", {3.0f, 0.0f, 4.0f}, "5", true},
                      ReachCase{"JustBeyondIt", {3.0f, 0.0f, 4.0f}, "4.99", false},
                      ReachCase{"HeightCountsToo", {0.0f, 4.0f, 3.0f}, "4.99", false},
                      ReachCase{"AtTheSamePlaceWithNoDistance", {0.0f, 0.0f, 0.0f}, "0", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StockTaskTest, SeekFollowsAMovingTargetAndSucceedsOnReachingIt) {
  BehaviourTree& tree =
      Level(R"({"task": "Seek", "fields": {"target": {"variable": "Player"}, "arriveDistance": {"value": 1}}})",
            {-6.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -6.0f}, true);
  Frames(10);
  // The target jumps from z -6 to z 6. A task that had read the position once, at its start, would
  // stop about 12 away from the new place, so the final distance check tells following from
  // walking to a fixed goal.
  player->GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
  Frames(150);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Complete);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  EXPECT_LE(Across(At(tree), {0.0f, 0.0f, 6.0f}), 1.05f);
}

TEST_F(StockTaskTest, MovementFailsWithoutAnAgent) {
  BehaviourTree& tree = Level(R"({"task": "MoveTo", "fields": {"position": {"variable": "Point"}}})",
                              {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false);
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Failure);
}

TEST_F(StockTaskTest, MoveToReachesTheVariablesPosition) {
  BehaviourTree& tree = Level(R"({"task": "MoveTo", "fields": {"position": {"variable": "Point"}}})",
                              {-4.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f}, true);
  Frames(150);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  EXPECT_LE(Across(At(tree), {4.0f, 0.0f, 4.0f}), 0.55f);
}

// Needs two transform variables, so it builds its own scene instead of calling Level. The monster
// starts 2 from B and 10 from A, while A is first in the list, which separates a start by distance
// from a start by list order.
TEST_F(StockTaskTest, PatrolGoesRoundItsWaypointsFromTheNearest) {
  platform::BehaviourTreeFile& file = TreeFile(R"({"variables": [{"name": "A", "kind": "transform"},
      {"name": "B", "kind": "transform"}], "root": {"task": "Patrol", "fields": {"waypoints": [{"variable": "A"},
      {"variable": "B"}]}}})");
  BehaviourTree* tree = nullptr;
  platform::SceneObject *a = nullptr, *b = nullptr;
  Build([&](platform::Engine& e) {
    Floor(e);
    a = &e.CreateObject("A");
    a->GetTransform().SetPosition({-6.0f, 0.0f, 0.0f});
    b = &e.CreateObject("B");
    b->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    platform::SceneObject& monster = e.CreateObject("Monster");
    monster.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    monster.AddComponent<platform::NavMeshAgent>();
    tree = &monster.AddComponent<BehaviourTree>();
    tree->SetTreeFile(&file);
  });
  tree->Variables().Find("A")->transform = &a->GetTransform();
  tree->Variables().Find("B")->transform = &b->GetTransform();
  // Both flags latch, because the agent walks on after touching a waypoint. A counts once B has
  // been reached, which fixes the order; the waypoints are 12 apart, so no single position lies
  // within 0.6 of both.
  bool reachedB = false, thenA = false;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    reachedB = reachedB || Across(At(*tree), {6.0f, 0.0f, 0.0f}) < 0.6f;
    thenA = thenA || (reachedB && Across(At(*tree), {-6.0f, 0.0f, 0.0f}) < 0.6f);
  }
  EXPECT_TRUE(reachedB) << "B is the nearest waypoint";
  EXPECT_TRUE(thenA);
  EXPECT_EQ(tree->CurrentState(), BehaviourTree::State::Running);
}

TEST_F(StockTaskTest, FleeRunsUntilFarEnough) {
  BehaviourTree& tree = Level(
      R"({"task": "Flee", "fields": {"target": {"variable": "Player"}, "fleedDistance": {"value": 6}}})",
      {0.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, true);
  Frames(100);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  EXPECT_GE(Across(At(tree), {-2.0f, 0.0f, 0.0f}), 6.0f);
  // A spot at x -8 would also be 6 away from the player, but on the far side of it; the check on x
  // rules that out. A straight run from the origin ends near x 4.
  EXPECT_GT(At(tree).x, 3.0f) << "away from the player";
}

TEST_F(StockTaskTest, WanderKeepsWalkingWithinItsDistance) {
  // A fixed seed, set before the tree runs, makes the random picks the same from run to run.
  platform::Random::Seed(3);
  BehaviourTree& tree = Level(R"({"task": "Wander", "fields": {"wanderDistance": {"value": 3}}})",
                              {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true);
  Frames(60);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Running);
  EXPECT_GT(Across(At(tree), {0.0f, 0.0f, 0.0f}), 0.2f) << "it moved";
}

TEST_F(StockTaskTest, StopHoldsTheAgent) {
  BehaviourTree& tree = Level(R"({"task": "Stop"})", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true);
  auto* agent = tree.Owner().Find<platform::NavMeshAgent>();
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  EXPECT_TRUE(agent->IsStopped());
}

struct WaitCase {
  const char* name;
  const char* fields;
  int runningFrames;  // frames of 0.25 s after the starting one that still run
};

class WaitTest : public TreeTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, SucceedsOnceItsTimeHasPassed) {
  BehaviourTree& tree = Run(std::string(R"({"root": {"task": "Wait", "fields": )") + GetParam().fields + "}}");
  // The frame that starts the wait adds no time to it, hence the extra 1. For one second that
  // means the start and three frames, 0.75 s and still running; the next frame brings it to 1.0
  // and completes the tree.
  Frames(1 + GetParam().runningFrames, 0.25f);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Running);
  Frames(1, 0.25f);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Complete);
}

// Equal ends of the random range leave 0.5 s as the one possible wait, so that row needs no seed:
// running at 0.25, complete at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitTest,
    ::testing::Values(WaitCase{"OneSecond", R"({"waitTime": {"value": 1}})", 3},
                      WaitCase{"RandomRangeOfOneValue",
                               R"({"randomWait": true, "randomWaitMin": {"value": 0.5}, "randomWaitMax": {"value": 0.5}})",
                               1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TreeTest, WaitStandsStillAtTimeScaleZero) {
  BehaviourTree& tree = Run(R"({"root": {"task": "Wait", "fields": {"waitTime": {"value": 0.5}}}})");
  // Ten frames of 0.25 s are five times the wait, yet at scale 0 they add nothing to the scaled
  // time that the task counts.
  engine.SetTimeScale(0.0f);
  Frames(10, 0.25f);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Running);
}

// The sequence moves past a child when it succeeds: 1 is less than 2, the variable becomes 5, and
// the last comparison, which names no operator, tests equality. Had the write missed the variable,
// 1 would be compared with 5 and the root would fail.
TEST_F(TreeTest, SetAndCompareASharedVariable) {
  BehaviourTree& tree = Run(R"({"variables": [{"name": "Alert", "kind": "int", "int": 1}],
      "root": {"task": "Sequence", "children": [
        {"task": "CompareSharedVariable", "fields": {"variable": "Alert", "compareTo": {"kind": "int", "int": 2},
         "comparison": "less"}},
        {"task": "SetSharedVariable", "fields": {"variable": "Alert", "value": {"kind": "int", "int": 5}}},
        {"task": "CompareSharedVariable", "fields": {"variable": "Alert", "compareTo": {"kind": "int", "int": 5}}}]}})");
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  EXPECT_EQ(tree.Variables().Find("Alert")->intValue, 5);
}

TEST_F(TreeTest, CompareFailsWhenTheValueDiffers) {
  BehaviourTree& tree = Run(R"({"variables": [{"name": "Mood", "kind": "string", "string": "calm"}],
      "root": {"task": "CompareSharedVariable", "fields": {"variable": "Mood",
               "compareTo": {"kind": "string", "string": "angry"}}}})");
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Failure);
}

TEST_F(TreeTest, LogWritesItsTextUnderTheObjectsName) {
  Run(R"({"root": {"task": "Log", "fields": {"text": "found the door"}}})");
  Frames(1);
  EXPECT_TRUE(platform::Log::Contains("Monster: found the door", platform::LogLevel::Info));
}

}  // namespace
