#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/AnimatedSteps.h"

using ::testing::ElementsAre;

namespace {

using MoveActionTest = AnimatedStepTest;

// The end value is read again at every pass, so a change during the run is followed.
TEST_F(MoveActionTest, ItFollowsAChangedEndPositionAndEndsExactlyOnIt) {
  auto& target = Object("moved");
  auto& step = Step<MoveAction>("move");
  SetField(step, "_target", &target);
  SetField(step, "_finalLocalPosition", platform::Vector3(4.0f, 0.0f, 0.0f));
  Watch(step, "s");
  Frames(1, 0.25f);
  step.PlayAction();
  Frames(1, 0.25f);
  EXPECT_EQ(target.LocalPosition(), platform::Vector3(1.0f, 0.0f, 0.0f));
  SetField(step, "_finalLocalPosition", platform::Vector3(0.0f, 8.0f, 0.0f));
  Frames(1, 0.25f);
  EXPECT_EQ(target.LocalPosition(), platform::Vector3(0.0f, 4.0f, 0.0f));
  Frames(2, 0.25f);
  EXPECT_EQ(target.LocalPosition(), platform::Vector3(0.0f, 8.0f, 0.0f));
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
}

// Handlers of StartEvent run before the start is captured: what they do is part of the start.
TEST_F(MoveActionTest, WhatStartEventHandlersDoToTheTargetIsPartOfTheStart) {
  auto& target = Object("moved");
  auto& step = Step<MoveAction>("move");
  SetField(step, "_target", &target);
  SetField(step, "_finalLocalPosition", platform::Vector3(4.0f, 0.0f, 0.0f));
  Watch(step, "s").onStart = [&] { target.SetLocalPosition({2.0f, 0.0f, 0.0f}); };
  Frames(1, 0.25f);
  step.PlayAction();
  Frames(2, 0.25f);
  EXPECT_EQ(target.LocalPosition(), platform::Vector3(3.0f, 0.0f, 0.0f));
}

}  // namespace
