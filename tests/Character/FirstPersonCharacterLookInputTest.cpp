#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Character/FirstPersonCharacterLookInput.h"
#include "platform/core/Curve.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputAxis.h"
#include "platform/input/OnScreenControl.h"
#include "support/PlayerScene.h"
#include "support/SettingsScope.h"

using platform::InputAxis;
using platform::Quaternion;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Measures what one frame of look input does: the yaw turn of the player and the pitch change.
class FirstPersonCharacterLookInputTest : public PlayerScene {
 protected:
  struct Look {
    float yaw;
    float pitch;
  };

  void BuildWithLook(float inputScale, float senseMulti, const platform::Curve& curve) {
    BuildPlayer([&](platform::Engine& e) {
      SetField(*lookInput, "_inputScale", inputScale);
      SetField(*lookInput, "_senseMulti", senseMulti);
      SetField(*lookInput, "_senseEase", curve);
      mouseStick = &e.CreateObject("Look Stick").AddComponent<platform::OnScreenControl>();
      SetField(*mouseStick, "binding", std::string("Mouse X"));
    });
    Frames(5, 0.02f);
  }

  // One frame with both raw look axes at `value`.
  Look Frame(float value) {
    Keys().SetRawAxis(InputAxis::MouseX, value);
    Keys().SetRawAxis(InputAxis::MouseY, value);
    return Measure();
  }

  // Up to the scale of 10, an axis value shapes to itself.
  void BuildWithPlainLook() { BuildWithLook(10.0f, 10.0f, platform::Curve::Linear(0.0f, 0.0f, 100.0f, 100.0f)); }

  Look Measure() {
    const Quaternion before = player->GetTransform().Rotation();
    const float pitchBefore = walker->Pitch();
    Frames(1, 0.02f);
    const Quaternion turn = player->GetTransform().Rotation() * glm::inverse(before);
    // The turn is about the vertical: its angle, signed by its axis.
    const float angle = glm::degrees(glm::angle(turn)) * (glm::axis(turn).y < 0.0f ? -1.0f : 1.0f);
    return {angle > 180.0f ? angle - 360.0f : angle, walker->Pitch() - pitchBefore};
  }

  platform::OnScreenControl* mouseStick = nullptr;
};

// Scale 10, factor 2, a curve that returns its input; sensitivity 0.5 for yaw and 0.1 for pitch
// keep the turns within half a turn and the pitch within its limits (inverted off).
TEST_F(FirstPersonCharacterLookInputTest, ShapesEachAxisThroughTheCurveAndPastTheScaleByTheMagnitude) {
  BuildWithLook(10.0f, 2.0f, platform::Curve::Linear(0.0f, 0.0f, 100.0f, 100.0f));
  lookInput->invertLook = false;
  lookInput->mouseSensitivity = platform::Vector2(0.5f, 0.1f);
  struct Case {
    float axis;
    float shaped;  // s
  } cases[] = {
      {5.0f, 1.0f},      // n 0.5, e 0.5
      {-20.0f, -8.0f},   // n 2, e 2, s -4, times n
      {500.0f, 200.0f},  // counts as 100: n 10, e 10, s 20, times n
      {10.0f, 2.0f},     // n exactly 1: no extra multiplication
      {-10.0f, -2.0f},
      {12.0f, 2.88f},    // n 1.2, s 2.4, times n
      {100.0f, 200.0f},
      {0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("axis " + std::to_string(c.axis));
    const Look look = Frame(c.axis);
    EXPECT_NEAR(look.yaw, c.shaped * 0.5f, 1e-3f);
    EXPECT_NEAR(look.pitch, c.shaped * 0.1f, 1e-4f);
  }
}

TEST_F(FirstPersonCharacterLookInputTest, AStillAxisGivesTheCurvesAnswerAtZeroCountedAsPositive) {
  BuildWithLook(1.0f, 3.0f, platform::Curve::Constant(0.5f));
  const Look look = Frame(0.0f);
  EXPECT_NEAR(look.yaw, 1.5f, 1e-4f);
  EXPECT_NEAR(look.pitch, -1.5f, 1e-4f) << "inverted by default";
}

TEST_F(FirstPersonCharacterLookInputTest, ByDefaultAnUpwardAxisLooksUpAndPitchStaysWithinEightyDegrees) {
  BuildWithPlainLook();
  EXPECT_LT(Frame(1.0f).pitch, 0.0f) << "a smaller pitch looks up";
  Frame(500.0f);
  EXPECT_FLOAT_EQ(walker->Pitch(), -80.0f);
  Frame(-500.0f);
  Frame(-500.0f);
  EXPECT_FLOAT_EQ(walker->Pitch(), 80.0f);
  lookInput->invertLook = false;
  EXPECT_NEAR(Frame(-1.0f).pitch, -1.0f, 1e-4f) << "cleared, a downward axis looks up";
}

TEST_F(FirstPersonCharacterLookInputTest, OnADesktopTheRawAxesCountAndOnAMobileTheTouchKit) {
  SettingsScope settings;
  BuildWithPlainLook();
  mouseStick->SetValue(3.0f);
  EXPECT_NEAR(Frame(7.0f).yaw, 7.0f, 1e-3f) << "the raw value, not a smoothed one, and no stick";
  settings.Settings().mobile = true;
  EXPECT_NEAR(Frame(7.0f).yaw, 3.0f, 1e-3f);
}

TEST_F(FirstPersonCharacterLookInputTest, SwitchedOffItGivesNoInputUntilSwitchedOn) {
  BuildWithPlainLook();
  lookInput->SetLookAbility(false);
  const Look off = Frame(4.0f);
  EXPECT_EQ(off.yaw, 0.0f);
  EXPECT_EQ(off.pitch, 0.0f);
  lookInput->SetLookAbility(true);
  EXPECT_NEAR(Measure().yaw, 4.0f, 1e-3f);
}

TEST_F(FirstPersonCharacterLookInputTest, AScaleOfZeroIsReportedAndLooksNowhere) {
  BuildWithLook(0.0f, 1.0f, platform::Curve::Linear(0.0f, 0.0f, 100.0f, 100.0f));
  EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("FirstPersonCharacterLookInput on 'Player': field '_inputScale'")));
  const Look look = Frame(4.0f);
  EXPECT_EQ(look.yaw, 0.0f);
  EXPECT_EQ(look.pitch, 0.0f);
}

}  // namespace
