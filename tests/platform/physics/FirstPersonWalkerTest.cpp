/*
 * Tests a first-person walker in a physics scene: walking, jumping, looking, turning, crouching
 * and meeting walls, ceilings and triggers. Requests such as a direction, a jump or a crouch are
 * only recorded by the call, at least in part, and take effect as physics steps run, so tests
 * alternate between asking and stepping. A step lasts 0.02 s, so 50 steps are one second. Expected
 * positions follow from the speeds: 4 walking, 2 crouched and 5 upward at a jump.
 */
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/physics/FirstPersonWalker.h"
#include "support/PhysicsScene.h"

using platform::FirstPersonWalker;
using platform::Vector3;

namespace {

class Walker : public PhysicsTest {
 protected:
  // A floor whose top is at height 0 and a player standing on it at the origin, facing +z, with
  // the view's pivot at eye height.
  void SetUp() override {
    // Comes first because the floor and the player are created in the scene it prepares.
    PhysicsTest::SetUp();
    // Centred at -0.5 and 1 high, which puts the top at 0.
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 60.0f));
    walker = &WalkingPlayer();
    player = &walker->Owner();
    player->SetTag("Player");
    pivot = walker->GetSettings().cameraPitch.Get();
    // Lets the player settle, so that each test starts on the ground.
    Steps(10);
  }

  Vector3 Feet() const { return player->GetTransform().Position(); }

  platform::SceneObject* player = nullptr;
  platform::Transform* pivot = nullptr;
  FirstPersonWalker* walker = nullptr;
};

TEST_F(Walker, StandsOnTheGroundAtRest) {
  EXPECT_TRUE(walker->IsOnGround());
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
  Steps(50);
  EXPECT_NEAR(Feet().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Feet().z, 0.0f, 1e-3f);
}

TEST_F(Walker, WalksAlongTheGivenDirectionAtItsSpeedUntilGivenAnother) {
  struct Case {
    const char* name;
    Vector3 direction;
    Vector3 expected;  // after one second at speed 4
  } cases[] = {
      {"forward", Vector3(0, 0, 1), Vector3(0, 0, 4)},
      {"half way to the right", Vector3(0.5f, 0, 0), Vector3(2, 0, 0)},
      {"diagonal: at most the full speed", Vector3(1, 0, 1), Vector3(2.828f, 0, 2.828f)},
      {"the vertical part does not count", Vector3(0, 5, -1), Vector3(0, 0, -4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 start = Feet();
    // A direction shorter than 1 scales the speed, 0.5 * 4 = 2, while a longer one is cut to
    // length 1: (1, 0, 1) gives 4 * 0.7071 = 2.828 on each axis.
    walker->SetMoveDirection(c.direction);
    Steps(50);
    // A direction holds until it is replaced, so the walker is halted before the next case
    // measures from its own start.
    walker->SetMoveDirection(Vector3(0.0f));
    Steps(1);
    const Vector3 moved = Feet() - start;
    EXPECT_NEAR(moved.x, c.expected.x, 0.1f);
    EXPECT_NEAR(moved.z, c.expected.z, 0.1f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
  }
}

TEST_F(Walker, IsStoppedByAWallAndSlidesAlongIt) {
  Box("Wall", Vector3(0.0f, 1.0f, 3.0f), Vector3(20.0f, 2.0f, 1.0f));  // its near face at z 2.5
  // Cut to length 1 this is about 1.79 a second along x and 3.58 along z. The wall is met after
  // some 0.56 s with x near 1, so only sliding can take x past 2.
  walker->SetMoveDirection(Vector3(0.5f, 0.0f, 1.0f));
  Steps(150);
  EXPECT_LE(Feet().z, 2.0f + 0.02f) << "the capsule (radius 0.5) stops at the wall";
  EXPECT_GT(Feet().z, 1.9f);
  EXPECT_GT(Feet().x, 2.0f) << "the part along the wall goes on";
}

TEST_F(Walker, JumpsFromTheGroundAndLands) {
  walker->BeginJump();
  float highest = 0.0f;
  bool leftGround = false;
  // Two seconds, about twice the flight time of 2 * 5 / 9.81 = 1.02 s.
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    highest = std::max(highest, Feet().y);
    leftGround = leftGround || !walker->IsOnGround();
  }
  EXPECT_TRUE(leftGround);
  EXPECT_NEAR(highest, 5.0f * 5.0f / (2.0f * 9.81f), 0.1f) << "speed 5 against gravity 9.81";
  EXPECT_TRUE(walker->IsOnGround());
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
  // EndJump has not been called, so the request is still held during these steps.
  Steps(100);
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f) << "one jump for one request, also while it is still held";
}

TEST_F(Walker, AJumpAskedForInTheAirStartsOnLandingUnlessEndedFirst) {
  for (bool endedBeforeLanding : {false, true}) {
    SCOPED_TRACE(endedBeforeLanding ? "ended before landing" : "held until landing");
    walker->BeginJump();
    Steps(5);
    // Ends the first request, so that the call made in the air below is a new one.
    walker->EndJump();
    ASSERT_FALSE(walker->IsOnGround());
    walker->BeginJump();  // in the air
    if (endedBeforeLanding) walker->EndJump();
    bool landed = false, jumpedAgain = false;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      landed = landed || walker->IsOnGround();
      // Height counts only once a landing has been seen; otherwise the fall of the first jump
      // would pass for a second one.
      jumpedAgain = jumpedAgain || (landed && Feet().y > 0.3f);
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(jumpedAgain, !endedBeforeLanding);
    walker->EndJump();
    // Both rounds use the same walker, so it must be back on the ground before the next one.
    Steps(150);
  }
}

TEST_F(Walker, UsesItsOwnGravity) {
  FirstPersonWalker::Settings settings = walker->GetSettings();
  settings.gravity = 20.0f;
  walker->SetSettings(settings);
  walker->BeginJump();
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    highest = std::max(highest, Feet().y);
  }
  // 5 * 5 / (2 * 20) = 0.625.
  EXPECT_NEAR(highest, 25.0f / 40.0f, 0.08f);
}

TEST_F(Walker, KeepsThePitchWithinItsLimitsAndTiltsTheViewsPivot) {
  struct Case {
    float add;
    // The pitch adds up over the rows and the clamped value is what is stored: 70 + 40 is held at
    // 80, and taking 100 off that gives -20, not 10.
    float expected;
  } cases[] = {{30.0f, 30.0f}, {40.0f, 70.0f}, {40.0f, 80.0f}, {-100.0f, -20.0f}, {-100.0f, -80.0f}, {10.0f, -70.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add);
    walker->AddPitch(c.add, -80.0f, 80.0f);
    EXPECT_FLOAT_EQ(walker->Pitch(), c.expected);
    EXPECT_TRUE(platform::ApproximatelyEqual(pivot->LocalRotation(),
                                             platform::AxisAngleRotation(Vector3(1, 0, 0), c.expected)));
  }
  walker->AddPitch(0.0f, 10.0f, -10.0f);  // limits in the wrong order
  // The pitch was -70. With the limits put in order as -10 to 10, the nearest allowed value is
  // -10.
  EXPECT_FLOAT_EQ(walker->Pitch(), -10.0f);
  walker->AddPitch(45.0f, -80.0f, 80.0f);
  // -10 + 45 = 35 degrees, and -sin(35) is about -0.57.
  EXPECT_LT(pivot->Forward().y, -0.5f) << "a larger pitch looks further down";
  EXPECT_TRUE(platform::ApproximatelyEqual(player->GetTransform().Rotation(), platform::IdentityRotation()))
      << "pitch does not turn the body";
}

TEST_F(Walker, TurnsAboutTheVerticalAndWalksWhereItFaces) {
  walker->AddYaw(90.0f);
  Steps(5);
  const Vector3 forward = walker->ForwardDirection();
  const Vector3 right = walker->RightDirection();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  // A quarter turn takes forward from +z to +x, and right from +x to -z.
  EXPECT_NEAR(right.z, -1.0f, 1e-4f);
  walker->SetMoveDirection(walker->ForwardDirection());
  Steps(25);
  EXPECT_NEAR(Feet().x, 2.0f, 0.1f);
  EXPECT_NEAR(Feet().z, 0.0f, 0.05f);
  EXPECT_NEAR(walker->ForwardDirection().x, 1.0f, 1e-4f) << "the simulation keeps the facing";
}

TEST_F(Walker, CrouchesLowerAndSlowerAndStandsWhenThereIsRoom) {
  auto& capsule = *player->Find<platform::CapsuleCollider>();
  walker->BeginCrouch();
  EXPECT_TRUE(walker->IsCrouching());
  EXPECT_FLOAT_EQ(capsule.Height(), 1.0f);
  // Half the new height, which leaves the bottom of the capsule at 0.
  EXPECT_FLOAT_EQ(capsule.Center().y, 0.5f) << "the feet stay on the ground";
  // The top drops by 2 - 1 = 1, so the eye goes from 1.6 to 0.6.
  EXPECT_FLOAT_EQ(pivot->LocalPosition().y, 0.6f) << "the view drops with the top of the capsule";

  // Under a ceiling at height 1.5 it cannot stand up.
  walker->SetMoveDirection(Vector3(0, 0, 1));
  Steps(25);
  EXPECT_NEAR(Feet().z, 1.0f, 0.1f) << "crouch speed 2";
  walker->SetMoveDirection(Vector3(0.0f));
  // Centred 2 above the feet and 1 high, so its underside is at 1.5: clear of the crouched top at
  // 1, in the way of the standing one at 2.
  platform::BoxCollider& ceiling = Box("Ceiling", Feet() + Vector3(0.0f, 2.0f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
  // The wish to stand is remembered while it is blocked; no second call follows once the ceiling
  // is gone.
  walker->EndCrouch();
  Steps(5);
  EXPECT_TRUE(walker->IsCrouching());
  EXPECT_FLOAT_EQ(capsule.Height(), 1.0f);
  // Destruction is deferred, so steps must run before the room is free.
  engine.Destroy(ceiling.Owner());
  Steps(2);
  EXPECT_FALSE(walker->IsCrouching()) << "it stands as soon as the room is there";
  EXPECT_FLOAT_EQ(capsule.Height(), 2.0f);
  EXPECT_FLOAT_EQ(pivot->LocalPosition().y, 1.6f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

TEST_F(Walker, ItsCapsuleEntersAndLeavesTriggerVolumes) {
  LoggedBox("Volume", Vector3(0.0f, 1.0f, 3.0f), true, Vector3(2.0f));
  walker->SetMoveDirection(Vector3(0, 0, 1));
  // Two seconds at speed 4 cover 8 units, right through a volume that spans z 2 to 4.
  Steps(100);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"Volume enter Player", "Volume exit Player"}));
}

TEST_F(Walker, WithoutItsBodyAndCapsuleItSaysSoAndDoesNothing) {
  platform::SceneObject& bare = Object("Bare", Vector3(0.0f, 3.0f, 0.0f));
  FirstPersonWalker& lone = bare.AddComponent<FirstPersonWalker>();
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "FirstPersonWalker on 'Bare' needs a RigidBody and a CapsuleCollider on its object."}));
  lone.SetMoveDirection(Vector3(0, 0, 1));
  lone.BeginCrouch();
  Steps(5);
  // Exact equality is meant: without a body it neither falls nor walks, whatever it was asked.
  EXPECT_EQ(bare.GetTransform().Position(), Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_FALSE(lone.IsCrouching());
}

}  // namespace
