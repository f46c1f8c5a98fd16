/*
 * Checks when a monster's idle sound plays, by letting a recording sound note the frame of each
 * play in a journal. Equal delay limits make the pause exact, so frame numbers can be worked out;
 * the test with a real range checks bounds instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NPC/Monsters/IdleSoundPlayer.h"
#include "platform/core/Random.h"
#include "support/FieldAssign.h"
#include "support/MonsterDoubles.h"

namespace {

class IdleSoundPlayerTest : public EngineTest {
 protected:
  // The scene keeps the player and the sound; both fields are assigned before the first frame
  // runs.
  IdleSoundPlayer& Spawn(platform::Vector2 limits) {
    IdleSoundPlayer* player = nullptr;
    Build([&](platform::Engine& e) {
      platform::SceneObject& o = e.CreateObject("Monster");
      auto& sound = e.CreateObject("Growl", &o.GetTransform()).AddComponent<RecordingSound>();
      sound.journal = &journal;
      player = &o.AddComponent<IdleSoundPlayer>();
      AssignField(*player, "_soundAction", &sound);
      AssignField(*player, "_delayLimits", limits);
    });
    return *player;
  }
  Journal journal;
};

TEST_F(IdleSoundPlayerTest, TheFirstSoundPlaysInTheFirstFrameAlsoOnThePausedMenu) {
  Spawn({2.0f, 5.0f});
  // With scaled time at a standstill the pause never runs out, so the first sound remains the only
  // one.
  engine.SetTimeScale(0.0f);
  Frames(3);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"sound plays in frame 1"}));
}

TEST_F(IdleSoundPlayerTest, TheNextSoundComesBetweenTheLimitsLater) {
  platform::Random::Seed(11);
  Spawn({2.0f, 5.0f});
  Frames(1);
  journal.Clear();
  int frames = 0;
  // The cap of 100 frames ends the loop if no sound comes, and the upper bound below then fails.
  while (journal.entries.empty() && frames < 100) {
    Frames(1);
    ++frames;
  }
  // Frames of 0.1 s: the second sound comes 2 to 5 s after the first.
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 50);
}

TEST_F(IdleSoundPlayerTest, WithNoPauseASoundPlaysEveryFrame) {
  Spawn({0.0f, 0.0f});
  Frames(3);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"sound plays in frame 1", "sound plays in frame 2",
                                                       "sound plays in frame 3"}));
}

TEST_F(IdleSoundPlayerTest, ALongFramePlaysOneSoundAndCountsTheNextPauseInFull) {
  Spawn({1.0f, 1.0f});
  Frames(1);
  engine.SetTimeScale(20.0f);
  // One sound is due in frame 2, and the 4 s left over are dropped. The next one comes 8 × 0.125 s
  // = 1 s later, in frame 10.
  Frames(1, 0.25f);  // 5 s of scaled time: several pauses' worth
  engine.SetTimeScale(1.0f);
  Frames(8, 0.125f);  // the full second from frame 2 on
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"sound plays in frame 1", "sound plays in frame 2",
                                                       "sound plays in frame 10"}));
}

TEST_F(IdleSoundPlayerTest, ADisabledPlayerKeepsItsTimer) {
  IdleSoundPlayer& player = Spawn({1.0f, 1.0f});
  // Frames 2 to 5 count 0.5 s, frames 6 to 25 count nothing, and frames 26 to 29 add the other 0.5
  // s. Steps of 0.125 s add up exactly in binary, so the frame is certain.
  Frames(5, 0.125f);  // half of the pause after the first sound
  player.SetEnabled(false);
  Frames(20, 0.125f);
  player.SetEnabled(true);
  Frames(4, 0.125f);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"sound plays in frame 1", "sound plays in frame 29"}));
}

}  // namespace
