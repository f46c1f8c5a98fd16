/*
 * Changes a step's goal fields in the middle of a run and checks which of them still count at its
 * end.
 */
#include <gtest/gtest.h>

#include "Actions/AnimatedSteps.h"

namespace {

using AnimateTransformActionTest = AnimatedStepTest;

// The end position is read at every pass; the end rotation is made once, at Play.
TEST_F(AnimateTransformActionTest, ItFollowsAChangedEndPositionButNotChangedAngles) {
  auto& target = Object("animated");
  auto& step = Step<AnimateTransformAction>("animate");
  SetField(step, "_target", &target);
  SetField(step, "_finalLocalPosition", platform::Vector3(4.0f, 0.0f, 0.0f));
  SetField(step, "_finalLocalEulerRotation", platform::Vector3(0.0f, 0.0f, 90.0f));
  Frames(1, 0.25f);
  step.PlayAction();
  Frames(1, 0.25f);
  // Changed after 0.25 s of the 1 s run, so three more passes remain to pick up the new values.
  SetField(step, "_finalLocalPosition", platform::Vector3(-4.0f, 0.0f, 0.0f));
  SetField(step, "_finalLocalEulerRotation", platform::Vector3(0.0f, 0.0f, -90.0f));
  Frames(3, 0.25f);
  EXPECT_EQ(target.LocalPosition(), platform::Vector3(-4.0f, 0.0f, 0.0f));
  // Still +90, the angle set before Play; the later -90 is ignored.
  EXPECT_EQ(target.LocalRotation(), platform::EulerRotation({0.0f, 0.0f, 90.0f}));
}

}  // namespace
