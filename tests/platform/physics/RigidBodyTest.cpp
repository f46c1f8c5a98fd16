/*
 * Runs rigid bodies through a real engine and checks where they end up: falling, resting, being
 * moved, pushing one another and carrying child colliders. The fixture lays a floor whose top is
 * at height 0, Crate() puts a box with a body on or above it, and the tests then advance time,
 * with Steps() for whole physics steps or Frames() for frames that may be shorter or longer than a
 * step. Resting heights follow from the geometry and are compared with a small tolerance. The
 * determinism test at the end builds engines of its own instead of using the fixture's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsScene.h"

using platform::Quaternion;
using platform::RigidBody;
using platform::Vector3;

namespace {

class RigidBodies : public PhysicsTest {
 protected:
  // A wide floor whose top is at height 0.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
  }

  // Returns the body, from which the tests reach the object and its transform. The kinematic flag
  // is set before a step can run, so a kinematic crate has no chance to start falling.
  RigidBody& Crate(const Vector3& position, bool kinematic) {
    platform::BoxCollider& box = Box("Crate", position);
    RigidBody& body = box.Owner().AddComponent<RigidBody>();
    body.SetKinematic(kinematic);
    return body;
  }

  static float Height(const RigidBody& body) { return body.OwnTransform().Position().y; }
};

TEST_F(RigidBodies, ASimulatedBodyFallsAndRestsOnTheGroundWhileAKinematicOneStays) {
  RigidBody& falling = Crate(Vector3(0.0f, 5.0f, 0.0f), false);
  RigidBody& fixed = Crate(Vector3(3.0f, 5.0f, 0.0f), true);

  // Ten steps catch the crate in mid-air; two hundred more leave it time to land and settle. A
  // one-unit box resting on a floor at height 0 has its centre at 0.5.
  Steps(10);
  EXPECT_LT(Height(falling), 4.8f) << "it falls with gravity";
  EXPECT_LT(falling.Velocity().y, -1.0f);
  Steps(200);
  EXPECT_NEAR(Height(falling), 0.5f, 0.02f) << "it rests on the floor";
  EXPECT_NEAR(falling.Velocity().y, 0.0f, 0.05f);
  EXPECT_TRUE(platform::ApproximatelyEqual(falling.OwnTransform().Rotation(), platform::IdentityRotation(), 1e-3f))
      << "a flat landing does not tip it";
  EXPECT_EQ(fixed.OwnTransform().Position(), Vector3(3.0f, 5.0f, 0.0f));
}

// Both took the collider as their shape, which remembered only the last: freed twice at teardown.
TEST_F(RigidBodies, ASecondBodyAddedToAnObjectIsRefusedWithAnErrorLineAndTheFirstReturned) {
  RigidBody& first = Crate(Vector3(0.0f, 3.0f, 0.0f), false);
  // Emptied first so that ErrorLines() below holds what the refused AddComponent wrote and nothing
  // from setting up the scene.
  platform::Log::Clear();
  RigidBody& second = first.Owner().AddComponent<RigidBody>();
  EXPECT_EQ(&second, &first);
  EXPECT_THAT(ErrorLines(), ::testing::ElementsAre("Object 'Crate' already has a platform::RigidBody; only one is "
                                                   "allowed, so none is added."));
  Frames(10, 0.02f);
  EXPECT_LT(Height(first), 3.0f) << "the first body still falls";
}

// Pauses the game from its first-frame hook, as a level's menu does.
class PauseAtFirstFrame : public platform::Script {
 protected:
  void OnFirstFrame() override { platform::Time::SetTimeScale(0.0f); }
};

TEST_F(RigidBodies, ALevelPausedByAFirstFrameHookHasNotMovedItsBodies) {
  RigidBody* crate = nullptr;
  Build([&](platform::Engine& e) {
    e.CreateObject("Menu").AddComponent<PauseAtFirstFrame>();
    crate = &Crate(Vector3(0.0f, 5.0f, 0.0f), false);
  });
  // This single frame is long enough for two whole physics steps (2.5 times kStep), so an unmoved
  // crate shows that the hook's time scale took hold before either could run.
  Frames(1, 2.5f * kStep);
  EXPECT_EQ(Height(*crate), 5.0f);
}

TEST_F(RigidBodies, NoPhysicsStepRunsAtTimeScaleZero) {
  RigidBody& falling = Crate(Vector3(0.0f, 5.0f, 0.0f), false);
  engine.SetTimeScale(0.0f);
  Frames(20);
  EXPECT_EQ(Height(falling), 5.0f);
  engine.SetTimeScale(1.0f);
  Steps(1);
  EXPECT_LT(Height(falling), 5.0f);
}

TEST_F(RigidBodies, MovesTakeEffectWithTheNextPhysicsStep) {
  // Both kinds of body must treat a requested move alike: it is held until a physics step and then
  // reached in that one step, even over a distance of 4 units.
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "simulated");
    RigidBody& body = Crate(Vector3(0.0f, 0.5f, 5.0f), kinematic);
    Steps(1);
    // Read after one step rather than taken from the starting values, because a simulated crate
    // may shift slightly as it settles on the floor.
    const Vector3 before = body.OwnTransform().Position();
    const Quaternion turned = platform::AxisAngleRotation(Vector3(0, 1, 0), 90.0f);
    body.MovePosition(Vector3(4.0f, 0.5f, 5.0f));
    body.MoveRotation(turned);
    EXPECT_EQ(body.OwnTransform().Position(), before) << "the transform waits for the step";
    Frames(1, 0.01f);
    EXPECT_EQ(body.OwnTransform().Position(), before) << "half a step is no step";
    Frames(1, 0.01f);
    EXPECT_NEAR(body.OwnTransform().Position().x, 4.0f, 1e-3f);
    EXPECT_TRUE(platform::ApproximatelyEqual(body.OwnTransform().Rotation(), turned, 1e-3f));
    // Destruction is deferred, so a frame of zero length lets it take effect without advancing
    // physics. Otherwise the next round's crate would be created inside this one.
    engine.Destroy(body.Owner());
    Frames(1, 0.0f);
  }
}

TEST_F(RigidBodies, AMoveAskedOfABodyOnAnInactiveObjectIsMadeAtOnce) {
  RigidBody& body = Crate(Vector3(0.0f, 0.5f, 0.0f), true);
  body.Owner().SetActive(false);
  // No physics step would carry out the move while the object is inactive, so the position is
  // checked without running one.
  body.MovePosition(Vector3(2.0f, 0.5f, 0.0f));
  EXPECT_EQ(body.OwnTransform().Position(), Vector3(2.0f, 0.5f, 0.0f));
}

TEST_F(RigidBodies, SwitchingTheKinematicFlagStartsAndStopsTheSimulation) {
  RigidBody& body = Crate(Vector3(0.0f, 5.0f, 0.0f), true);
  Steps(5);
  EXPECT_EQ(Height(body), 5.0f);
  body.SetKinematic(false);
  Steps(10);
  const float midAir = Height(body);
  EXPECT_LT(midAir, 4.9f);
  body.SetKinematic(true);
  Steps(10);
  // Becoming kinematic in mid-air must also drop the falling speed: ten more steps leave the
  // height as it was, and the velocity reads zero.
  EXPECT_FLOAT_EQ(Height(body), midAir) << "a kinematic body stays where it was made kinematic";
  EXPECT_EQ(body.Velocity(), Vector3(0.0f));
}

TEST_F(RigidBodies, AKinematicBodyMovedIntoASimulatedOnePushesIt) {
  RigidBody& pusher = Crate(Vector3(-2.0f, 0.5f, 0.0f), true);
  RigidBody& crate = Crate(Vector3(0.0f, 0.5f, 0.0f), false);
  Steps(20);
  // The pusher advances 0.05 a step from x = -2 to -0.5. One-unit boxes touch when their centres
  // are 1 apart, so contact comes at x = -1 after 20 steps, and the last 10 push the crate by
  // about 0.5; the check asks for more than 0.4.
  for (int i = 1; i <= 30; ++i) {
    pusher.MovePosition(Vector3(-2.0f + 0.05f * i, 0.5f, 0.0f));
    Steps(1);
  }
  EXPECT_GT(crate.OwnTransform().Position().x, 0.4f);
  EXPECT_NEAR(pusher.OwnTransform().Position().x, -0.5f, 1e-3f);
}

TEST_F(RigidBodies, ABodysObjectFollowsTheSimulationWithItsShapesCentre) {
  // The shape sits one unit above the object's origin, so the origin rests at the floor.
  platform::SceneObject& o = Object("Pillar", Vector3(0.0f, 3.0f, 0.0f));
  o.AddComponent<platform::BoxCollider>().SetCenter(Vector3(0.0f, 1.0f, 0.0f));
  o.Find<platform::BoxCollider>()->SetSize(Vector3(1.0f, 2.0f, 1.0f));
  o.AddComponent<RigidBody>();
  Steps(200);
  EXPECT_NEAR(o.GetTransform().Position().y, 0.0f, 0.02f);
}

TEST_F(RigidBodies, ASolidChildMovesWithItsBodyWithoutCollidingWithIt) {
  // The handle sticks half out of the top of the crate.
  RigidBody& body = Crate(Vector3(0.0f, 3.0f, 0.0f), false);
  platform::SceneObject& child = Object("Handle", Vector3(0.0f, 3.5f, 0.0f), &body.OwnTransform());
  child.AddComponent<platform::BoxCollider>().SetSize(Vector3(0.5f));
  Steps(200);
  EXPECT_NEAR(Height(body), 0.5f, 0.02f) << "it fell and rests as if the handle were not there";
  EXPECT_NEAR(child.GetTransform().Position().y, 1.0f, 0.02f);
  const auto hit = platform::Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0, -1, 0), 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &child) << "the handle is where its object went";
  // The crate rests with its centre at 0.5 and the handle's centre stays 0.5 above that, at 1.0.
  // Half the handle's size puts its top at 1.25, so a ray from height 5 travels 3.75.
  EXPECT_NEAR(hit->distance, 3.75f, 0.03f);
}

TEST_F(RigidBodies, TheSameInputsGiveTheSameMotion) {
  auto run = [](std::vector<Vector3>& trace) {
    platform::Engine e;
    e.BuildScene([](platform::Engine& scene) {
      auto& floor = scene.CreateObject("Floor").AddComponent<platform::BoxCollider>();
      floor.SetSize(Vector3(40.0f, 1.0f, 40.0f));
      floor.OwnTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
      // The crates are stacked with sideways offsets and growing tilts, from 0 to 85 degrees, so
      // that they tumble into one another and a difference in contact order would show in the
      // final positions.
      for (int i = 0; i < 6; ++i) {
        platform::SceneObject& o = scene.CreateObject("Crate");
        o.GetTransform().SetPosition(Vector3(0.3f * i, 1.0f + 1.1f * i, 0.2f * i));
        o.GetTransform().SetRotation(platform::AxisAngleRotation(Vector3(1, 1, 0), 17.0f * i));
        o.AddComponent<platform::BoxCollider>();
        o.AddComponent<RigidBody>();
      }
    });
    for (int i = 0; i < 150; ++i) e.Step(0.02f);
    for (platform::SceneObject* root : e.Roots()) trace.push_back(root->GetTransform().Position());
  };
  std::vector<Vector3> first, second;
  run(first);
  run(second);
  // The floor and six crates make seven roots; checking the count keeps two empty traces from
  // passing as equal. The positions are then compared exactly, with no tolerance.
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first, second);
}

}  // namespace
