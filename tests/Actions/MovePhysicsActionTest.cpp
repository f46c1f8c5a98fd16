#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "Actions/AnimatedSteps.h"

using ::testing::ElementsAre;

namespace {

class MovePhysicsActionTest : public AnimatedStepTest {
 protected:
  void SetUp() override {
    AnimatedStepTest::SetUp();
    engine.SetFixedStepTime(0.05f);
  }
};

// Distance of `p` from the straight line through a and b.
float OffLine(const platform::Vector3& p, const platform::Vector3& a, const platform::Vector3& b) {
  return glm::length(glm::cross(b - a, p - a)) / glm::length(b - a);
}

// Under an offset, turned and scaled parent the world-space line is kept, pass by pass.
TEST_F(MovePhysicsActionTest, UnderATransformedParentItKeepsToTheWorldLineAndEndsOnTheMarker) {
  auto& target = Object("pushed", &Parent());
  target.SetLocalPosition({1.0f, 1.0f, 1.0f});
  auto& marker = Object("holder");
  marker.SetLocalPosition({-4.0f, 2.0f, 5.0f});
  auto& step = Step<MovePhysicsAction>("push");
  SetField(step, "_target", &target);
  SetField(step, "_dummyPosHolder", &marker);
  SetField(step, "_animTime", 0.5f);
  Watch(step, "s");
  const platform::Vector3 start = target.Position();
  step.PlayAction();
  float travelled = 0.0f;
  for (int frame = 0; frame < 9; ++frame) {
    Frames(1, 0.05f);
    EXPECT_LT(OffLine(target.Position(), start, marker.Position()), 1e-4f);
    const float along = glm::length(target.Position() - start);
    EXPECT_GT(along, travelled);
    travelled = along;
  }
  EXPECT_THAT(Take(), ElementsAre("s.start"));
  Frames(1, 0.05f);
  ExpectNear(target.Position(), marker.Position());
  EXPECT_THAT(Take(), ElementsAre("s.stop"));
}

// Several physics steps in one frame are several passes; a frame without one is none.
TEST_F(MovePhysicsActionTest, ItAdvancesOncePerPhysicsStepAndFollowsAMovingMarker) {
  auto& target = Object("pushed");
  auto& marker = Object("holder");
  marker.SetLocalPosition({10.0f, 0.0f, 0.0f});
  auto& step = Step<MovePhysicsAction>("push");
  SetField(step, "_target", &target);
  SetField(step, "_dummyPosHolder", &marker);
  SetField(step, "_animTime", 0.5f);
  Watch(step, "s");
  step.PlayAction();             // f = 0, timer 0.45
  Frames(1, 0.1f);               // two steps: f = 0.1, 0.2
  ExpectNear(target.Position(), {2.0f, 0.0f, 0.0f});
  Frames(1, 0.01f);              // no step
  ExpectNear(target.Position(), {2.0f, 0.0f, 0.0f});
  marker.SetLocalPosition({0.0f, 0.0f, 10.0f});
  Frames(1, 0.04f);              // one step (with the 0.01 left over): f = 0.3
  ExpectNear(target.Position(), {0.0f, 0.0f, 3.0f});
  marker.SetLocalPosition({0.0f, 5.0f, 0.0f});
  Frames(4, 0.05f);
  EXPECT_THAT(Take(), ElementsAre("s.start"));
  Frames(3, 0.05f);
  EXPECT_EQ(target.Position(), marker.Position());
  EXPECT_THAT(Take(), ElementsAre("s.stop"));
}

}  // namespace
