#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "Actions/AnimatedSteps.h"

using ::testing::ElementsAre;

namespace {

class RotateToTargetActionTest : public AnimatedStepTest {
 protected:
  // An object under a turned parent, and a target above and ahead of it.
  void SetUpPair(bool yAxisOnly) {
    auto& parent = Object("parent");
    parent.SetLocalRotation(platform::EulerRotation({15.0f, 70.0f, 0.0f}));
    parent.SetLocalPosition({1.0f, 0.0f, 1.0f});
    turned = &Object("watcher", &parent);
    target = &Object("watched");
    target->SetLocalPosition({4.0f, 6.0f, 5.0f});
    step = &Step<RotateToTargetAction>("face");
    SetField(*step, "_rotateObject", turned);
    SetField(*step, "_target", target);
    SetField(*step, "_yAxisOnly", yAxisOnly);
    Watch(*step, "s");
  }

  platform::Transform* turned = nullptr;
  platform::Transform* target = nullptr;
  RotateToTargetAction* step = nullptr;
};

struct FacingCase {
  bool yAxisOnly;
  // The forward axis the object should end with, for a target at d from it.
  platform::Vector3 (*expectedForward)(const platform::Vector3& d);
};

// Every pass sets the world rotation; the run ends where PlayInstantly puts it, facing the target
// (or, about the vertical only, facing its bearing with the forward axis level), with up as near
// world up as allowed. Moving the target after Play does not change the goal.
TEST_F(RotateToTargetActionTest, ItTurnsToFaceTheTargetAsPlayInstantlyDoes) {
  const FacingCase cases[] = {
      {false, [](const platform::Vector3& d) { return glm::normalize(d); }},
      {true, [](const platform::Vector3& d) { return glm::normalize(platform::Vector3(d.x, 0.0f, d.z)); }},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.yAxisOnly ? "about the vertical only" : "freely");
    Build([](platform::Engine&) {});
    Take();
    SetUpPair(c.yAxisOnly);
    const platform::Vector3 d = target->Position() - turned->Position();
    const platform::Quaternion start = turned->Rotation();
    Frames(1, 0.25f);
    step->PlayAction();
    target->SetLocalPosition({-9.0f, -9.0f, 0.0f});
    Frames(4, 0.25f);
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    const platform::Quaternion end = turned->Rotation();
    ExpectNear(turned->Forward(), c.expectedForward(d), 1e-4f);
    EXPECT_GT(turned->Up().y, 0.0f);
    EXPECT_NEAR(turned->Right().y, 0.0f, 1e-4f);  // no roll: up as near world up as allowed
    if (c.yAxisOnly) {
      EXPECT_NEAR(turned->Forward().y, 0.0f, 1e-5f);
    }

    turned->SetRotation(start);
    target->SetLocalPosition({4.0f, 6.0f, 5.0f});
    step->PlayInstantly();
    ExpectSameRotation(turned->Rotation(), end, 1e-4f);
  }
}

TEST_F(RotateToTargetActionTest, EveryPassSetsTheWorldRotationUnderATurnedParent) {
  SetUpPair(false);
  const platform::Quaternion start = turned->Rotation();
  const platform::Quaternion goal =
      platform::LookRotation(glm::normalize(target->Position() - turned->Position()), {0.0f, 1.0f, 0.0f});
  Frames(1, 0.25f);
  step->PlayAction();
  for (int pass = 1; pass <= 3; ++pass) {
    Frames(1, 0.25f);
    ExpectSameRotation(turned->Rotation(), platform::RotationBlend(start, goal, 0.25f * static_cast<float>(pass)),
                       1e-4f);
  }
}

}  // namespace
