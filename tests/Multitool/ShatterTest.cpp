#include <gtest/gtest.h>

#include "Multitool/Shatter.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "support/BladeAngle.h"
#include "support/TweenFixture.h"

namespace {

using platform::Vector3;

// One blade on "Tool" of the tween fixture (frames of 1/8 s).
class ShatterTest : public TweenFixture {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    blade = &tool->Owner().AddComponent<Shatter>();
  }

  float Angle() const { return BladeAngle(tool->LocalRotation()); }

  Shatter* blade = nullptr;
};

// Authored turned a quarter about y, the blade folds about its own x axis, which then points
// along world -z: its forward goes from +x to straight down.
TEST_F(ShatterTest, InitFoldsTheBladeAboutItsOwnXAxis) {
  tool->SetLocalRotation(platform::EulerRotation(Vector3(0.0f, 90.0f, 0.0f)));
  blade->Init(30.0f);
  EXPECT_TRUE(Near(tool->Forward(), Vector3(0.0f, -1.0f, 0.0f)));
  EXPECT_TRUE(Near(tool->Right(), Vector3(0.0f, 0.0f, -1.0f)));
}

TEST_F(ShatterTest, OnlyTheFirstInitTakesThePoses) {
  blade->Init(30.0f);
  blade->Init(60.0f);
  EXPECT_NEAR(Angle(), 90.0f, 1e-3f);
  blade->IdleAnimation(0.5f, 0.0f);
  Frames(4);
  EXPECT_NEAR(Angle(), 30.0f, 1e-3f);
}

TEST_F(ShatterTest, KillingAnIdleSwingPutsTheBladeAtRestAtOnceSoTheReleaseTurnStaysAtRest) {
  blade->Init(30.0f);
  blade->IdleAnimation(0.5f, 0.0f);
  Frames(2);
  EXPECT_NEAR(Angle(), 45.0f, 1e-3f);
  blade->ReleaseAnimation(0.5f);
  EXPECT_NEAR(Angle(), 90.0f, 1e-3f);
  for (int frame = 1; frame <= 5; ++frame) {
    Frames(1);
    EXPECT_NEAR(Angle(), 90.0f, 1e-3f) << "frame " << frame << " of the release";
  }
}

// The charge pose is the authored one (0), the turn linear.
TEST_F(ShatterTest, AReleaseFromTheChargePoseTurnsBackWithTheDefaultEasing) {
  blade->Init(30.0f);
  blade->ChargeAnimation(0.5f);
  Frames(2);
  EXPECT_NEAR(Angle(), 45.0f, 1e-3f);
  blade->ReleaseAnimation(0.5f);
  EXPECT_NEAR(Angle(), 45.0f, 1e-3f) << "a charge turn has no kill callback";
  Frames(1);
  EXPECT_NEAR(Angle(), 45.0f + 45.0f * 0.4375f, 1e-3f);
  Frames(3);
  EXPECT_NEAR(Angle(), 90.0f, 1e-3f);
}

}  // namespace
