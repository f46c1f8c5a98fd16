/*
 * Checks that a step whose goal is a marker object reads the marker's pose anew in each pass, by
 * moving and turning the marker before every frame and comparing world poses.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/AnimatedSteps.h"

using ::testing::ElementsAre;

namespace {

using AnimTransformDummyActionTest = AnimatedStepTest;

// Each pass blends from the fixed start to the marker's pose at that moment.
TEST_F(AnimTransformDummyActionTest, ItFollowsAMovingMarkerAndEndsExactlyOnItsLastPose) {
  auto& target = Object("carried", &Parent());
  auto& marker = Object("marker");
  auto& step = Step<AnimTransformDummyAction>("carry");
  SetField(step, "_target", &target);
  SetField(step, "_endPointDummy", &marker);
  Watch(step, "s");
  // World pose, because the target sits under a parent; taken before Play as the fixed end of
  // every blend.
  const platform::Vector3 startPos = target.Position();
  const platform::Quaternion startRot = target.Rotation();
  Frames(1, 0.25f);
  step.PlayAction();
  for (int pass = 1; pass <= 3; ++pass) {
    const float turn = 30.0f * static_cast<float>(pass);
    marker.SetLocalPosition({static_cast<float>(pass), 2.0f, -static_cast<float>(pass)});
    marker.SetLocalRotation(platform::EulerRotation({0.0f, turn, 0.0f}));
    Frames(1, 0.25f);
    // A linear curve over 1 s makes passes of 0.25 s land on 0.25, 0.5 and 0.75.
    const float c = 0.25f * static_cast<float>(pass);
    ExpectNear(target.Position(), platform::Lerp(startPos, marker.Position(), c), 1e-4f);
    ExpectSameRotation(target.Rotation(), platform::RotationBlend(startRot, marker.Rotation(), c), 1e-4f);
  }
  marker.SetLocalPosition({7.0f, -1.0f, 0.0f});
  marker.SetLocalRotation(platform::EulerRotation({20.0f, 200.0f, 0.0f}));
  // The fourth pass reaches 1 s, so the end state must use the pose set just above.
  Frames(1, 0.25f);
  ExpectNear(target.Position(), marker.Position());
  ExpectSameRotation(target.Rotation(), marker.Rotation());
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
}

}  // namespace
