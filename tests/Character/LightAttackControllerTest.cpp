/*
 * Follows the light attack frame by frame through its light, cooldown meter, lens pulse, recoil
 * and scan effect. A test builds the multitool, runs one frame, calls the attack and compares the
 * state after a counted number of frames. At 1/8 s a frame the light lasts 2 frames, the pulse 4,
 * the recoil 6 and the cooldown 8, with the default settings. These run side by side, and a new
 * attack waits for the cooldown but not for the recoil. Table tests build a new scene for every
 * row, so no row inherits running timers.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/MultitoolScene.h"

namespace {

using LightAttackControllerTest = MultitoolScene;

// Attacks come between frames here, after frame 1: "frame 2" is the first frame after it.

TEST_F(LightAttackControllerTest, APressFiresTheWholeAttackInsideTheCall) {
  BuildMultitool();
  // Started by hand so that the attack has a charge sound to stop.
  chargeSound->Play();
  Frames(1);
  attack->StartLightAttackCharge();
  EXPECT_TRUE(attack->IsInUse());
  EXPECT_FALSE(Shows(*charge));
  EXPECT_TRUE(Shows(*light));
  EXPECT_TRUE(Shows(*smoke));
  EXPECT_TRUE(Shows(*sparkle));
  EXPECT_TRUE(Shows(meter->Owner()));
  // The meter reads full right after the press; the first update then writes the elapsed share,
  // 1/8.
  EXPECT_EQ(meter->FillAmount(), 1.0f);
  EXPECT_TRUE(Playing(*attackSound));
  EXPECT_FALSE(Playing(*chargeSound));
  EXPECT_TRUE(lens->IsActive());
  EXPECT_EQ(lens->Intensity(), 10.0f);
  EXPECT_EQ(depthOfField->FocusDistance(), 2.0f);
  ASSERT_EQ(spawn->Children().size(), 1u);
  // The effect is a child of the spawn point, so position and scale are checked relative to it.
  const platform::Transform& copy = *spawn->Children()[0];
  EXPECT_EQ(copy.Owner().Name(), "Scan Fx");
  EXPECT_TRUE(Near(copy.LocalPosition(), platform::Vector3(0.0f, 0.0f, 2.0f)));
  EXPECT_TRUE(Near(copy.LocalScale(), platform::Vector3(0.5f)));
  EXPECT_TRUE(ErrorLines().empty());
}

struct MeterCase {
  const char* name;
  // Counted from the attack, not from the start of the scene.
  int framesAfter;
  bool shown;
  float fill;
};

// Fill = elapsed share of the 1 s cooldown, 1/8 more each frame.
TEST_F(LightAttackControllerTest, TheMeterShowsTheElapsedShareOfTheCooldownAndHidesTheFrameAfterItEnds) {
  // The frame that brings the timer to 0 still writes a fill of 1 with the meter shown, and hiding
  // is left to the next frame. The fill then keeps its last value.
  const MeterCase cases[] = {
      {"nearly empty in the first update", 1, true, 0.125f},
      {"half way", 4, true, 0.5f},
      {"full when the cooldown ends", 8, true, 1.0f},
      {"hidden from the next frame on", 9, false, 1.0f},
      {"still hidden", 12, false, 1.0f},
  };
  for (const MeterCase& row : cases) {
    SCOPED_TRACE(row.name);
    BuildMultitool();
    Frames(1);
    attack->StartLightAttackCharge();
    Frames(row.framesAfter);
    EXPECT_EQ(Shows(meter->Owner()), row.shown);
    EXPECT_NEAR(meter->FillAmount(), row.fill, 1e-5f);
    engine.UnloadScene();
  }
}

TEST_F(LightAttackControllerTest, TheMeterIsHiddenFromTheFirstFrameWhileNoCooldownRuns) {
  BuildMultitool();
  // The meter has to be visible before the first frame, or the check after it would prove nothing.
  ASSERT_TRUE(Shows(meter->Owner()));
  Frames(1);
  EXPECT_FALSE(Shows(meter->Owner()));
}

TEST_F(LightAttackControllerTest, APressDuringTheCooldownIsRefusedAndTheMeterKeepsFilling) {
  BuildMultitool();
  Frames(1);
  attack->StartLightAttackCharge();
  // Seven of eight frames, so the fill is 7/8 = 0.875. Had the refused press restarted the
  // cooldown, the next frame would show 1/8 instead of 1.
  Frames(7);
  attack->StartLightAttackCharge();
  EXPECT_EQ(spawn->Children().size(), 1u) << "no second scan effect";
  EXPECT_NEAR(meter->FillAmount(), 0.875f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(meter->FillAmount(), 1.0f, 1e-5f);
  // The cooldown ended in the last frame, and the press is taken before the frame that would hide
  // the meter.
  attack->StartLightAttackCharge();
  EXPECT_EQ(spawn->Children().size(), 2u) << "accepted once the timer is 0";
  EXPECT_EQ(meter->FillAmount(), 1.0f);
}

TEST_F(LightAttackControllerTest, APressWhileTheScannerIsOnDoesNothingAndStartsNoCooldown) {
  BuildMultitool();
  Frames(1);
  scanner->ToggleScanner();
  attack->StartLightAttackCharge();
  EXPECT_FALSE(attack->IsInUse());
  EXPECT_FALSE(Shows(*light));
  EXPECT_TRUE(spawn->Children().empty());
  // The meter is hidden in an update. A cooldown started by the refused press would keep it
  // visible after this frame.
  Frames(1);
  EXPECT_FALSE(Shows(meter->Owner()));
}

TEST_F(LightAttackControllerTest, WithNoCooldownTheMeterShowsFullThenHidesAndEveryPressFires) {
  BuildMultitool({.cooldownTime = 0.0f, .distortionAnimDuration = 0.5f, .effects = {}});
  Frames(1);
  attack->StartLightAttackCharge();
  EXPECT_TRUE(Shows(meter->Owner()));
  EXPECT_EQ(meter->FillAmount(), 1.0f);
  Frames(1);
  EXPECT_FALSE(Shows(meter->Owner()));
  // Both presses come during the first recoil with no frame between them. Without a cooldown
  // nothing holds them back, so the copies add up to 1 + 2.
  attack->StartLightAttackCharge();
  attack->StartLightAttackCharge();
  EXPECT_EQ(spawn->Children().size(), 3u);
}

// The light goes out 2 frames after the attack, and the blades, mid-swing, are put to rest.
TEST_F(LightAttackControllerTest, TheLightGoesOutAfterItsDurationAndTheBladesGoBackToRest) {
  BuildMultitool();
  Frames(1);
  attack->StartLightAttackCharge();
  Frames(1);
  EXPECT_TRUE(Shows(*light));
  EXPECT_NEAR(BladeTurn(), 63.75f, 1e-3f) << "swinging";
  Frames(1);
  EXPECT_FALSE(Shows(*light));
  EXPECT_NEAR(BladeTurn(), 90.0f, 1e-3f);
  // A swing that was still running would have moved the blades away from 90 degrees during these
  // frames.
  Frames(4);
  EXPECT_NEAR(BladeTurn(), 90.0f, 1e-3f) << "quiet after the release";
}

struct PulseCase {
  const char* name;
  int framesAfter;
  bool on;
  float intensity;
  float focus;
};

// a = 1 - timer / 0.5 goes 0, 1/4, 1/2, 3/4; the next step switches off instead of writing y.
TEST_F(LightAttackControllerTest, TheLensPulseStartsAtTheXValuesAndSwitchesOffBeforeReachingTheYValues) {
  // The intensity heads from 10 to 50 and the focus from 2 to 6. At a = 1/4 that gives 10 + 40/4 =
  // 20 and 2 + 4/4 = 3. The fourth frame would reach 50 and 6 but switches the effects off, so 40
  // and 5 remain.
  const PulseCase cases[] = {
      {"first step, inside the call", 0, true, 10.0f, 2.0f},
      {"a quarter", 1, true, 20.0f, 3.0f},
      {"a half", 2, true, 30.0f, 4.0f},
      {"three quarters, the last write", 3, true, 40.0f, 5.0f},
      {"switched off, the last values kept", 4, false, 40.0f, 5.0f},
      {"still off", 8, false, 40.0f, 5.0f},
  };
  for (const PulseCase& row : cases) {
    SCOPED_TRACE(row.name);
    BuildMultitool();
    Frames(1);
    attack->StartLightAttackCharge();
    Frames(row.framesAfter);
    EXPECT_EQ(lens->IsActive(), row.on);
    EXPECT_EQ(depthOfField->IsActive(), row.on);
    EXPECT_NEAR(lens->Intensity(), row.intensity, 1e-4f);
    EXPECT_NEAR(depthOfField->FocusDistance(), row.focus, 1e-4f);
    engine.UnloadScene();
  }
}

struct NoPulseCase {
  const char* name;
  float duration;
  // The first flag is the lens distortion, the second the depth of field.
  ProfileEffects effects;
};

TEST_F(LightAttackControllerTest, NoPulseShowsWithADurationOfZeroOrAMissingEffectAndTheRestOfTheAttackGoesOn) {
  const NoPulseCase cases[] = {
      {"duration left at 0", 0.0f, {true, true}},
      {"no depth of field", 0.5f, {true, false}},
      {"no lens distortion", 0.5f, {false, true}},
  };
  for (const NoPulseCase& row : cases) {
    SCOPED_TRACE(row.name);
    BuildMultitool({.cooldownTime = 1.0f, .distortionAnimDuration = row.duration, .effects = row.effects});
    Frames(1);
    attack->StartLightAttackCharge();
    // Looks right after the call and after one and two frames. A pulse would have written 10 and 2
    // at its first step, so 0 and 10 show that an effect left without its partner is not touched
    // either.
    for (int frame = 0; frame < 3; ++frame) {
      // The pointer is tested because one row builds the profile without this effect.
      if (lens) {
        EXPECT_FALSE(lens->IsActive());
        EXPECT_EQ(lens->Intensity(), 0.0f);
      }
      if (depthOfField) {
        EXPECT_FALSE(depthOfField->IsActive());
        EXPECT_EQ(depthOfField->FocusDistance(), 10.0f);
      }
      Frames(1);
    }
    // Three frames after the attack the light is out and the recoil still runs, the same timing as
    // with a pulse.
    EXPECT_TRUE(attack->IsInUse());
    EXPECT_FALSE(Shows(*light));
    engine.UnloadScene();
  }
}

struct RecoilCase {
  const char* name;
  int framesAfter;
  float depth;
  float turn;
  bool inUse;
};

// Out 2 frames with back-out 2 on the move (1.125 at half time) and out-quad on the turn, back
// 4 frames with out-quad on both.
TEST_F(LightAttackControllerTest, TheToolRecoilsToTheMarkerAndComesBackAndIsInUseUntilThen) {
  // At frame 1 out-quad gives 0.75, so the turn is 0.75 * 40 = 30. Frame 4 is half of the way
  // back: again 0.75 is done and a quarter is left, which makes -0.25 and 10.
  const RecoilCase cases[] = {
      {"overshooting the marker", 1, -1.125f, 30.0f, true},
      {"at the marker", 2, -1.0f, 40.0f, true},
      {"half way back", 4, -0.25f, 10.0f, true},
      {"at rest, the recoil complete", 6, 0.0f, 0.0f, false},
  };
  for (const RecoilCase& row : cases) {
    SCOPED_TRACE(row.name);
    BuildMultitool();
    Frames(1);
    attack->StartLightAttackCharge();
    Frames(row.framesAfter);
    EXPECT_NEAR(ToolDepth(), row.depth, 1e-4f);
    // Angles past 180 become negative, so a tool a hair below 0 reads about -0.01 and not 359.99.
    EXPECT_NEAR(ToolTurn() > 180.0f ? ToolTurn() - 360.0f : ToolTurn(), row.turn, 1e-2f);
    EXPECT_EQ(attack->IsInUse(), row.inUse);
    engine.UnloadScene();
  }
}

// With a cooldown of one frame the second attack comes during the first one's recoil. The
// first recoil completes 6 frames after its attack, the second 6 after its own.
TEST_F(LightAttackControllerTest, OverlappingRecoilsBothDriveTheToolAndTheFirstToCompleteClearsInUse) {
  BuildMultitool({.cooldownTime = 0.125f, .distortionAnimDuration = 0.5f, .effects = {}});
  Frames(1);
  // Counting from this attack as frame 0, the second comes at frame 1, when the cooldown has just
  // ended. The first light-off would be due at frame 2, the second one's comes at frame 3.
  attack->StartLightAttackCharge();
  Frames(1);
  attack->StartLightAttackCharge();
  EXPECT_EQ(lens->Intensity(), 10.0f) << "the pulse starts again from its x values";
  Frames(1);
  EXPECT_TRUE(Shows(*light)) << "the first attack's light-off was ended by the second";
  Frames(1);
  EXPECT_FALSE(Shows(*light));
  // Frame 6: the first recoil completes and clears the in-use state for both. The second is 3/4 of
  // its way back, where out-quad leaves 1/16 of the distance, hence -0.0625.
  Frames(3);
  EXPECT_FALSE(attack->IsInUse());
  EXPECT_NEAR(ToolDepth(), -0.0625f, 1e-4f) << "the second recoil still runs";
  Frames(1);
  EXPECT_NEAR(ToolDepth(), 0.0f, 1e-4f);
}

TEST_F(LightAttackControllerTest, TheReleaseChangesNothingOfARunningAttack) {
  BuildMultitool();
  Frames(1);
  attack->StartLightAttackCharge();
  Frames(1);
  attack->ReleaseLightAttack();
  EXPECT_TRUE(attack->IsInUse());
  EXPECT_TRUE(Shows(*light));
  EXPECT_TRUE(lens->IsActive());
  EXPECT_NEAR(ToolDepth(), -1.125f, 1e-4f);
  // Two frames after the attack the values are those of an attack without a release: pulse at
  // half, tool at the marker, meter at 2/8.
  Frames(1);
  EXPECT_FALSE(Shows(*light)) << "goes out on time";
  EXPECT_NEAR(lens->Intensity(), 30.0f, 1e-4f);
  EXPECT_NEAR(ToolDepth(), -1.0f, 1e-4f);
  EXPECT_NEAR(meter->FillAmount(), 0.25f, 1e-5f);
}

TEST_F(LightAttackControllerTest, TheScannerKeyIsRefusedDuringTheRecoilAndAcceptedAfterItWhileTheCooldownRuns) {
  BuildMultitool();
  Frames(1);
  attack->StartLightAttackCharge();
  // One frame short of the end of the recoil, so the scanner is still refused.
  Frames(5);
  scanner->ToggleScanner();
  EXPECT_FALSE(scanner->IsInUse());
  EXPECT_FALSE(Shows(*screen));
  // The recoil is over after 6 frames while the cooldown stands at 6 of 8. The scanner is accepted
  // now, so it waits for the recoil and not for the cooldown.
  Frames(1);
  ASSERT_TRUE(Shows(meter->Owner())) << "the cooldown still runs";
  scanner->ToggleScanner();
  EXPECT_TRUE(scanner->IsInUse());
  EXPECT_TRUE(Shows(*screen));
}

}  // namespace
