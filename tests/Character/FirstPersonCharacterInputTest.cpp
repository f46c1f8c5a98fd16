/*
 * Checks how stick values and keys turn into the walker's direction, crouching and jumping. SetUp
 * builds a player with one on-screen control per movement axis; tests set sticks or keys, run
 * frames of 0.02 s and read the walker. Sticks and keys take effect in the next frame, while
 * EnableMovement(false) and ResetMovement clear the direction inside the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Character/FirstPersonCharacterInput.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Key.h"
#include "platform/input/OnScreenControl.h"
#include "support/PlayerScene.h"

using platform::Key;
using platform::Vector3;

namespace {

// The movement axes come from two on-screen sticks, whose values reach the kit unsmoothed.
class FirstPersonCharacterInputTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    BuildPlayer([&](platform::Engine& e) {
      stickX = &Stick(e, "Horizontal");
      stickY = &Stick(e, "Vertical");
    });
    // The jump tests need the player to stand on the ground by the end of these frames.
    Frames(5, 0.02f);
  }

  platform::OnScreenControl& Stick(platform::Engine& e, const char* axis) {
    auto& control = e.CreateObject(std::string("Stick ") + axis).AddComponent<platform::OnScreenControl>();
    SetField(control, "binding", std::string(axis));
    return control;
  }

  // One frame in which the keys change in the order given: true presses, false releases.
  void Frame(std::initializer_list<std::pair<Key, bool>> changes) {
    for (const auto& [key, down] : changes) Keys().ChangeKey(key, down);
    Frames(1, 0.02f);
  }

  platform::OnScreenControl* stickX = nullptr;
  platform::OnScreenControl* stickY = nullptr;
};

// Compares with a tolerance, since turning the axes by 90 degrees leaves small rounding errors in
// the components.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(FirstPersonCharacterInputTest, TheDirectionIsTheAxesAlongTheCharactersFacingUnscaled) {
  player->GetTransform().SetRotation(platform::EulerRotation(Vector3(0.0f, 90.0f, 0.0f)));  // facing +x
  stickX->SetValue(0.5f);
  // A value above 1 shows that the direction is neither clamped nor normalised: 2 along forward
  // and 0.5 along right give (2, 0, -0.5).
  stickY->SetValue(2.0f);
  Frames(1, 0.02f);
  // right is now -z, forward +x
  ExpectNear(walker->MoveDirection(), Vector3(2.0f, 0.0f, -0.5f));
}

TEST_F(FirstPersonCharacterInputTest, SwitchedOffItGivesNoDirectionAndReadsNoKeysUntilSwitchedOn) {
  stickY->SetValue(1.0f);
  Frames(1, 0.02f);
  moveInput->EnableMovement(false);
  ExpectNear(walker->MoveDirection(), Vector3(0.0f));  // switching off stops the character
  // Both inputs change while movement is off. The stick's value is still there after switching on
  // and counts again, but the press of C belonged to one frame and is lost, although the key is
  // still down.
  stickY->SetValue(-1.0f);
  Frame({{Key::C, true}});
  ExpectNear(walker->MoveDirection(), Vector3(0.0f));
  EXPECT_FALSE(walker->IsCrouching());
  moveInput->EnableMovement(true);
  Frames(1, 0.02f);
  ExpectNear(walker->MoveDirection(), Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_FALSE(walker->IsCrouching()) << "a press that came while off is not seen later";
  // The stick still stands at -1 here, so the zero comes from the reset and not from the axis.
  moveInput->ResetMovement();
  ExpectNear(walker->MoveDirection(), Vector3(0.0f));
}

TEST_F(FirstPersonCharacterInputTest, CrouchKeysGoingDownWinOverReleasesInTheSameFrame) {
  struct Step {
    std::vector<std::pair<Key, bool>> changes;
    bool crouching;
  };
  // The steps run in order on one player, so a row starts with the keys and the posture the row
  // before left. In the sixth row C goes up while LeftControl goes down; acting on that release
  // too could stand the character up.
  const Step steps[] = {
      {{{Key::C, true}}, true},
      {{{Key::C, false}}, false},
      {{{Key::LeftControl, true}}, true},
      {{{Key::LeftControl, false}}, false},
      {{{Key::C, true}}, true},
      {{{Key::C, false}, {Key::LeftControl, true}}, true},  // only crouch is asked
      {{{Key::LeftControl, false}}, false},
  };
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    // Frame() takes an initializer_list, to which a vector does not convert, so the changes are
    // made here.
    for (const auto& [key, down] : step.changes) Keys().ChangeKey(key, down);
    Frames(1, 0.02f);
    EXPECT_EQ(walker->IsCrouching(), step.crouching);
  }
}

TEST_F(FirstPersonCharacterInputTest, SpacePressedAndReleasedInOneFrameStillJumps) {
  ASSERT_TRUE(walker->IsOnGround());
  Frame({{Key::Space, true}, {Key::Space, false}});
  Frames(2, 0.02f);
  EXPECT_FALSE(walker->IsOnGround()) << "stop jumping is not asked in the frame Space went down";
  // The height is checked too, so losing contact with the ground alone is not enough to pass.
  EXPECT_GT(player->GetTransform().Position().y, 0.05f);
}

TEST_F(FirstPersonCharacterInputTest, ReleasingSpaceBeforeTheJumpBeginsCancelsIt) {
  // At time scale 0 no physics step runs, so the release reaches the kit before a jump can begin.
  engine.SetTimeScale(0.0f);
  Keys().ChangeKey(Key::Space, true);
  Frames(1, 0.02f);
  // The release has a frame of its own, in which Space does not go down, so here stopping the jump
  // is asked, unlike in the test above.
  Frame({{Key::Space, false}});
  engine.SetTimeScale(1.0f);
  // Time runs again for three frames, one more than the test above needs after its key frame to
  // see a jump.
  Frames(3, 0.02f);
  EXPECT_TRUE(walker->IsOnGround());
}

}  // namespace
