/*
 * Drives the player's light attack and scanner with key presses rather than direct calls, and
 * checks what a capture does to each while it runs. SetUp adds the multitool while the player is
 * being built; a test then changes keys, runs frames and reads lights, sounds and the tool's
 * position. A key change is picked up in the frame that follows it, so a frame count in a test
 * includes the frame that handled the press.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Actions/SoundAction.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/scene/AssetStore.h"
#include "support/MultitoolScene.h"
#include "support/PlayerScene.h"

using platform::Key;

namespace {

// The player with the real multitool, its keys pressed through the input, frames of 1/8 s. A
// capture lasts 10 s, longer than any test here looks.
class CharacterMultitoolTest : public PlayerScene, protected MultitoolRig {
 protected:
  static constexpr float kFrame = 0.125f;

  // Hides the base method, so the tests give a frame count alone and cannot mix frame lengths.
  void SetUp() override {
    PlayerScene::SetUp();
    platform::AssetStore& store = engine.System<platform::AssetStore>();
    store.SetRoot(TestDataRoot());
    const auto& scanFx = store.Load<platform::ObjectTemplate>("Assets/Templates/ScanFx.template");
    BuildPlayer(
        [&](platform::Engine& e) {
          AddMultitool(e, *player, scanFx);
          SetField(*character, "_captureAnimationTime", 10.0f);
          SetField(*character, "_mainCamProfile", profile.get());
          auto& scream = e.CreateObject("Scream").AddComponent<SoundAction>();
          SetField(scream, "_clips", std::vector<platform::Object*>{screamClip.get()});
          SetField(*character, "_screamSound", &scream);
          eye = &e.CreateObject("Eye").GetTransform();
          eye->SetPosition(platform::Vector3(4.0f, 1.6f, 4.0f));
        },
        {.multitool = false});
    Frames(1);
  }

  void Frames(int count) { PlayerScene::Frames(count, kFrame); }
  // The method shares its name with the type, so the parameter spells out platform::Key. In
  // `Key::Q` the lookup before `::` skips functions and still finds the type.
  void Key(platform::Key key, bool down) { Keys().ChangeKey(key, down); }

  platform::Transform* eye = nullptr;
  // The scream action holds a raw pointer to this clip, so the fixture has to own it.
  std::unique_ptr<platform::SoundClip> screamClip = platform::SoundClip::Silent("Scream", 1000, 500);
};

// The light lasts 2 frames and the recoil 6; holding the key and letting go change neither.
TEST_F(CharacterMultitoolTest, HoldingTheAttackKeyFiresOnceAtThePressAndTheReleaseChangesNothing) {
  Key(Key::Q, true);
  Frames(1);
  EXPECT_TRUE(Shows(*light));
  EXPECT_TRUE(attack->IsInUse());
  Frames(1);
  EXPECT_TRUE(Shows(*light));
  Frames(1);
  EXPECT_FALSE(Shows(*light));
  Frames(2);
  Key(Key::Q, false);
  // The press was handled in frame 1, so the six recoil frames end in frame 7. This is frame 6.
  Frames(1);
  EXPECT_TRUE(attack->IsInUse()) << "the recoil runs on";
  EXPECT_EQ(spawn->Children().size(), 1u) << "one attack";
  Frames(1);
  EXPECT_FALSE(attack->IsInUse());
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(CharacterMultitoolTest, ACaptureDuringAnAttackLeavesItsLightPulseAndRecoilRunning) {
  Key(Key::Q, true);
  Frames(1);
  // OnCaptured comes right after the frame of the press, with light, lens pulse and recoil all
  // under way.
  character->OnCaptured(*eye);
  EXPECT_TRUE(Shows(*light));
  EXPECT_TRUE(lens->IsActive());
  Frames(1);
  EXPECT_TRUE(Shows(*light));
  EXPECT_NEAR(ToolDepth(), -1.125f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(Shows(*light)) << "out on time";
  // Frame 7 in all, six after the attack, which is when an undisturbed recoil ends as well.
  Frames(4);
  EXPECT_FALSE(attack->IsInUse());
  EXPECT_NEAR(ToolDepth(), 0.0f, 1e-4f);
}

// From half way up the tool takes 2 frames back, then the screen hides.
TEST_F(CharacterMultitoolTest, TheScannerKeySwitchesTheScannerOnAndACaptureForcesItOff) {
  Key(Key::R, true);
  Frames(1);
  Key(Key::R, false);
  ASSERT_TRUE(scanner->IsInUse());
  ASSERT_TRUE(Shows(*screen));
  Frames(1);
  character->OnCaptured(*eye);
  // The scanner's state and its loop sound change inside OnCaptured, before another frame runs.
  // The tool and the screen need the next two frames.
  EXPECT_FALSE(scanner->IsInUse());
  EXPECT_FALSE(Playing(*loopSound));
  Frames(1);
  EXPECT_TRUE(Shows(*screen));
  EXPECT_NEAR(ToolHeight(), 0.25f, 1e-5f);
  Frames(1);
  EXPECT_FALSE(Shows(*screen));
  EXPECT_TRUE(Shows(*playerLight));
}

}  // namespace
