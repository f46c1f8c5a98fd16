/*
 * Checks that a running scale step reads its end scale afresh on every pass and blends towards it
 * from the scale it started at.
 */
#include <gtest/gtest.h>

#include "Actions/AnimatedSteps.h"

namespace {

using ScaleActionTest = AnimatedStepTest;

TEST_F(ScaleActionTest, ItFollowsAChangedEndScale) {
  auto& target = Object("scaled");
  auto& step = Step<ScaleAction>("scale");
  SetField(step, "_target", &target);
  SetField(step, "_finalScale", platform::Vector3(3.0f));
  Frames(1, 0.25f);
  step.PlayAction();
  Frames(1, 0.25f);
  EXPECT_EQ(target.LocalScale(), platform::Vector3(1.5f));
  SetField(step, "_finalScale", platform::Vector3(0.0f));
  Frames(1, 0.25f);
  // Half-way from 1 to the new end 0; the end held at Play would give 2.
  EXPECT_EQ(target.LocalScale(), platform::Vector3(0.5f));
  Frames(2, 0.25f);
  EXPECT_EQ(target.LocalScale(), platform::Vector3(0.0f));
}

}  // namespace
