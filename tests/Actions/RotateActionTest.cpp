#include <gtest/gtest.h>

#include "Actions/AnimatedSteps.h"

namespace {

using RotateActionTest = AnimatedStepTest;

// The end rotation is made at Play; PlayInstantly converts the angles afresh.
TEST_F(RotateActionTest, ItKeepsTheEndRotationMadeAtPlayWhilePlayInstantlyReadsTheAnglesAgain) {
  auto& target = Object("turned");
  auto& step = Step<RotateAction>("rotate");
  SetField(step, "_target", &target);
  SetField(step, "_finalLocalEulerRotation", platform::Vector3(0.0f, 90.0f, 0.0f));
  Frames(1, 0.25f);
  step.PlayAction();
  Frames(1, 0.25f);
  SetField(step, "_finalLocalEulerRotation", platform::Vector3(0.0f, -90.0f, 0.0f));
  Frames(3, 0.25f);
  EXPECT_EQ(target.LocalRotation(), platform::EulerRotation({0.0f, 90.0f, 0.0f}));
  step.PlayInstantly();
  EXPECT_EQ(target.LocalRotation(), platform::EulerRotation({0.0f, -90.0f, 0.0f}));
}

// The blend is normalised linear, not spherical: half-way through a quarter turn the angle is
// exactly 45 degrees only by symmetry, while a quarter of the way it is not 22.5.
TEST_F(RotateActionTest, ItBlendsRotationsLinearlyAndNormalises) {
  auto& target = Object("turned");
  auto& step = Step<RotateAction>("rotate");
  SetField(step, "_target", &target);
  SetField(step, "_finalLocalEulerRotation", platform::Vector3(0.0f, 90.0f, 0.0f));
  Frames(1, 0.25f);
  step.PlayAction();
  Frames(1, 0.25f);
  const platform::Quaternion quarter = target.LocalRotation();
  ExpectSameRotation(quarter, platform::RotationBlend(platform::IdentityRotation(),
                                                      platform::EulerRotation({0.0f, 90.0f, 0.0f}), 0.25f));
  const float degrees = glm::degrees(2.0f * std::acos(quarter.w));
  EXPECT_GT(std::abs(degrees - 22.5f), 0.1f);
  Frames(1, 0.25f);
  ExpectSameRotation(target.LocalRotation(), platform::EulerRotation({0.0f, 45.0f, 0.0f}));
}

}  // namespace
