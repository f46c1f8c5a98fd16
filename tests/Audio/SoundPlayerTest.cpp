/*
 * Drives a SoundPlayer through playing, stopping, initialising and previewing, and compares the
 * complete setup of the SoundSource it ends up using. A player either uses a custom source from
 * the scene or makes its own on a child object when first needed. The helpers give the manager,
 * the player and the custom source different values, so a result shows where each setting came
 * from. Much of the file pins down which call counts as the configuration: the first Play and Init
 * do, while SetClip and the start at the first frame do not, so a later Play writes the player's
 * own settings over theirs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Audio/AudioManager.h"
#include "Audio/SoundPlayer.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using platform::Engine;
using platform::SoundClip;
using platform::SoundRollOff;
using platform::SoundSource;
using ::testing::ElementsAre;

namespace {

// The settings a source was left with, compared in one assertion.
struct SourceSetup {
  // Clips and groups are compared by address, so a different clip with the same name or length
  // does not pass.
  const SoundClip* clip;
  bool loop;
  float volume;
  float pitch;
  float blend;
  const platform::MixerGroup* group;
  float minDistance;
  float maxDistance;
  SoundRollOff rollOff;
  // The floats are compared exactly, which works because the tests expect the very constants that
  // were set, with no arithmetic in between.
  bool operator==(const SourceSetup&) const = default;
};

// The values are matched to the fields by position, so the order here has to follow the
// declaration; two swapped floats would still compile.
SourceSetup SetupOf(const SoundSource& s) {
  return {s.Clip(),        s.Loop(),        s.Volume(),      s.Pitch(), s.SpatialBlend(),
          s.OutputGroup(), s.MinDistance(), s.MaxDistance(), s.RollOff()};
}

// GoogleTest uses this operator to print a failed comparison; without it the message would show
// raw bytes. A null clip or group is printed as "none".
std::ostream& operator<<(std::ostream& out, const SourceSetup& s) {
  return out << "{clip " << (s.clip ? s.clip->Name() : "none") << ", loop " << s.loop << ", volume " << s.volume
             << ", pitch " << s.pitch << ", blend " << s.blend << ", group " << (s.group ? s.group->Name() : "none")
             << ", distances " << s.minDistance << ".." << s.maxDistance << ", "
             << (s.rollOff == SoundRollOff::Linear ? "linear" : "logarithmic") << "}";
}

class SoundPlayerTest : public EngineTest {
 protected:
  // The manager (sound distances 2..30) and one player on "Radio"; `configure` sets the player's
  // scene fields and may add a custom source to the scene.
  SoundPlayer& MakePlayer(const std::function<void(Engine&, SoundPlayer&)>& configure = {}) {
    SoundPlayer* made = nullptr;
    Build([&](Engine& e) {
      // The manager is added before the player, in the same build, with its groups and distances
      // filled in straight away.
      AudioManager& manager = e.CreateObject("Audio").AddComponent<AudioManager>();
      SetField(manager, "_audioMixer", &mixer);
      SetField(manager, "_soundGroup", &soundGroup);
      SetField(manager, "_voiceGroup", &voiceGroup);
      SetField(manager, "_minDefaultSoundDistance", 2.0f);
      SetField(manager, "_maxDefaultSoundDistance", 30.0f);
      made = &e.CreateObject("Radio").AddComponent<SoundPlayer>();
      // Runs last, so the hook finds both the manager and the player in the scene. The check is
      // needed because calling an empty std::function throws.
      if (configure) configure(e, *made);
    });
    return *made;
  }

  // A custom source on its own object, as a scene would configure it.
  SoundSource& AddCustomSource(Engine& e, SoundPlayer& player) {
    SoundSource& source = e.CreateObject("Speaker").AddComponent<SoundSource>();
    // Keeps the source silent until the player starts it, so a playing source in a test is the
    // player's doing.
    source.SetPlayOnAwake(false);
    source.SetClip(sceneClip.get());
    source.SetLoop(true);
    // Volume and distances differ from the player's 0.4 and the manager's 2..30, so overwritten
    // scene settings show up in the comparison.
    source.SetVolume(0.7f);
    source.SetMinDistance(3.0f);
    source.SetMaxDistance(40.0f);
    SetField(player, "_customSource", &source);
    return source;
  }

  // Volume and pitch are fixed at 0.4 and 1.5, which the expected setups below repeat. Changing
  // them here means changing those tables as well.
  static void SetOwnSettings(SoundPlayer& player, SoundClip* clip, bool loop, bool is2D) {
    SetField(player, "_clip", clip);
    SetField(player, "_isLoop", loop);
    SetField(player, "_volume", 0.4f);
    SetField(player, "_pitch", 1.5f);
    SetField(player, "_is2D", is2D);
  }

  // The sources the player made for itself: those on its children named "AudioSource".
  static std::vector<SoundSource*> Generated(const SoundPlayer& player) {
    std::vector<SoundSource*> found;
    // Only direct children are searched. The custom source sits on a separate "Speaker" object, so
    // it is not counted as generated.
    for (const platform::Transform* child : player.Owner().GetTransform().Children()) {
      if (child->Owner().Name() == "AudioSource") child->Owner().FindAll(found);
    }
    return found;
  }

  // Returns a reference and so has nothing to give back when the count is wrong. The exception
  // ends the test, and GoogleTest reports it as a failure with the number found.
  static SoundSource& OnlyGenerated(const SoundPlayer& player) {
    const std::vector<SoundSource*> found = Generated(player);
    if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " generated sources");
    return *found.front();
  }

  // Declared before the two groups, because members are initialised in this order and the groups
  // are created from the mixer.
  platform::SoundMixer mixer{"Mixer"};
  platform::MixerGroup& soundGroup = mixer.AddGroup("Sound");
  platform::MixerGroup& voiceGroup = mixer.AddGroup("Voice");
  // The three clips have different lengths, so ClipLength() alone reveals which one it was taken
  // from.
  std::unique_ptr<SoundClip> ownClip = SoundClip::Silent("Own", 1000, 1000);      // 1 s
  std::unique_ptr<SoundClip> sceneClip = SoundClip::Silent("Scene", 1000, 2000);  // 2 s
  std::unique_ptr<SoundClip> initClip = SoundClip::Silent("Init", 1000, 500);     // 0.5 s
};

TEST_F(SoundPlayerTest, PlayMakesAndConfiguresItsOwnSourceFromItsSettingsOnce) {
  struct Case {
    bool is2D;
    SourceSetup expected;
  };
  // In 3D the blend is 1 and the manager's distances 2..30 apply with linear roll-off. In 2D the
  // blend is 0 and the manager's distances are not applied. Both go to the sound group.
  const Case cases[] = {
      {false, {ownClip.get(), true, 0.4f, 1.5f, 1.0f, &soundGroup, 2.0f, 30.0f, SoundRollOff::Linear}},
      {true, {ownClip.get(), true, 0.4f, 1.5f, 0.0f, &soundGroup, 1.0f, 500.0f, SoundRollOff::Logarithmic}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.is2D ? "2D" : "3D");
    SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), true, c.is2D); });
    EXPECT_TRUE(Generated(player).empty()) << "made on first need only";
    player.Play();
    SoundSource& source = OnlyGenerated(player);
    EXPECT_EQ(SetupOf(source), c.expected);
    EXPECT_TRUE(source.IsPlaying());
    const platform::Transform& at = source.Owner().GetTransform();
    EXPECT_EQ(at.LocalPosition(), platform::Vector3(0.0f));
    EXPECT_EQ(at.LocalScale(), platform::Vector3(1.0f));

    // A value that differs from the player's own 0.4. If the second Play configured the source
    // again, 0.9 would be lost.
    source.SetVolume(0.9f);
    player.Stop();
    player.Play();
    EXPECT_FLOAT_EQ(source.Volume(), 0.9f) << "configured once, not at every play";
    EXPECT_EQ(Generated(player).size(), 1u);
  }
}

TEST_F(SoundPlayerTest, PlayWhileSoundingGivesOnePlaybackAndAfterTheEndStartsAgain) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), false, true); });
  // Changed after the build but before the first Play, which is when the setting is read. At pitch
  // 1 the clip lasts its full second, and the frames below are chosen around that length.
  SetField(player, "_pitch", 1.0f);
  player.Play();
  SoundSource& source = OnlyGenerated(player);
  Frames(4);
  const double into = source.PlaybackTime();
  // Needed for the next comparison to mean anything: at a time of 0, a restarted source would look
  // the same as one left alone.
  ASSERT_GT(into, 0.0);
  player.Play();
  EXPECT_EQ(source.PlaybackTime(), into) << "an already playing source is not restarted";
  Frames(10);
  // Confirms that the clip has run out, so the next Play tests a fresh start and not another call
  // during playback.
  ASSERT_FALSE(source.IsPlaying());
  player.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.PlaybackTime(), 0.0);
}

TEST_F(SoundPlayerTest, StopBeforeAnyPlayMakesTheSourceAndLeavesItSilent) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), false, false); });
  player.Stop();
  SoundSource& source = OnlyGenerated(player);
  EXPECT_FALSE(source.IsPlaying());
  // A generated source must also not start by itself once frames run, which the check right after
  // Stop could not show.
  Frames(2);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundPlayerTest, ACustomSourcePlaysAsTheSceneConfiguredItAndAnswersForLoopAndLength) {
  SoundSource* custom = nullptr;
  SoundPlayer& player = MakePlayer([&](Engine& e, SoundPlayer& p) {
    custom = &AddCustomSource(e, p);
    // Chosen against the custom source: no loop against loop, and the one-second clip against the
    // two-second one. Each answer below therefore has only one possible origin.
    SetOwnSettings(p, ownClip.get(), false, true);
  });
  // Taken before Play, so that any setting the player writes to the source shows up as a
  // difference.
  const SourceSetup asConfigured = SetupOf(*custom);
  player.Play();
  EXPECT_TRUE(custom->IsPlaying());
  EXPECT_EQ(SetupOf(*custom), asConfigured);
  EXPECT_TRUE(Generated(player).empty());
  EXPECT_TRUE(player.IsCustomSource());
  EXPECT_TRUE(player.IsLoop()) << "the custom source's flag, not _isLoop";
  EXPECT_FLOAT_EQ(player.ClipLength(), 2.0f) << "the custom source's clip, not _clip";
}

TEST_F(SoundPlayerTest, LoopAndLengthComeFromTheOwnSettingsWithoutACustomSourceAndNeverFromInit) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), true, false); });
  // Init passes the half-second clip, yet the length stays 1: the query reads the player's own
  // clip field, which Init leaves alone.
  player.Init(initClip.get(), 1.0f, 1.0f, true);
  EXPECT_FALSE(player.IsCustomSource());
  EXPECT_TRUE(player.IsLoop());
  EXPECT_FLOAT_EQ(player.ClipLength(), 1.0f);
}

TEST_F(SoundPlayerTest, WithoutAClipTheLengthIsZero) {
  SoundPlayer& bare = MakePlayer();
  EXPECT_EQ(bare.ClipLength(), 0.0f);
  // Covers the other branch, where the length is asked of the custom source and that source has no
  // clip.
  SoundPlayer& customWithoutClip = MakePlayer([&](Engine& e, SoundPlayer& p) { AddCustomSource(e, p).SetClip(nullptr); });
  EXPECT_EQ(customWithoutClip.ClipLength(), 0.0f);
}

TEST_F(SoundPlayerTest, PlayOnAwakeOnACustomSourcePutsTheOwnClipOnItAndStartsIt) {
  struct Case {
    const char* name;
    SoundClip* own;
    bool playing;
  };
  // Without an own clip the source ends with none at all: the scene's clip is replaced by null
  // too, and nothing plays.
  const Case cases[] = {{"with a clip", ownClip.get(), true}, {"without a clip", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundSource* custom = nullptr;
    SoundPlayer& player = MakePlayer([&](Engine& e, SoundPlayer& p) {
      custom = &AddCustomSource(e, p);
      SetOwnSettings(p, c.own, false, true);
      SetField(p, "_playOnAwake", true);
    });
    // Starts from the scene's setup and swaps just the clip. Loop, volume 0.7 and distances 3..40
    // must survive, although the player's own settings say otherwise.
    SourceSetup expected = SetupOf(*custom);
    expected.clip = c.own;
    EXPECT_FALSE(custom->IsPlaying()) << "nothing before the first frame";
    Frames(1);
    EXPECT_EQ(SetupOf(*custom), expected) << "only the clip changes";
    EXPECT_EQ(custom->IsPlaying(), c.playing);
    EXPECT_TRUE(Generated(player).empty());
  }
}

TEST_F(SoundPlayerTest, PlayOnAwakeWithoutCustomSourceConfiguresAtTheFirstFrameAndAgainAtTheFirstPlay) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) {
    SetOwnSettings(p, ownClip.get(), false, false);
    SetField(p, "_playOnAwake", true);
  });
  EXPECT_TRUE(Generated(player).empty());
  Frames(1);
  SoundSource& source = OnlyGenerated(player);
  // The extra parentheses are required: the preprocessor would otherwise split the braced list at
  // its commas into separate macro arguments.
  EXPECT_EQ(SetupOf(source), (SourceSetup{ownClip.get(), false, 0.4f, 1.5f, 1.0f, &soundGroup, 2.0f, 30.0f, SoundRollOff::Linear}));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(player.IsPlayOnAwake());

  // The same probe as in the test of a plain first Play, with the opposite outcome. There 0.9
  // survived because Play had already configured the source; here the coming Play is the first one
  // and sets 0.4 again.
  source.SetVolume(0.9f);
  player.Stop();
  player.Play();
  EXPECT_FLOAT_EQ(source.Volume(), 0.4f) << "the first frame does not count as the configuration";
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundPlayerTest, APlayerWithoutPlayOnAwakeDoesNothingByItself) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), false, false); });
  // Gives a wrongly automatic start several frames to show itself; no source is even created.
  Frames(3);
  EXPECT_TRUE(Generated(player).empty());
}

TEST_F(SoundPlayerTest, InitIsRefusedOnAPlayOnAwakePlayerWithAnErrorLineAndChangesNothing) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) {
    SetOwnSettings(p, ownClip.get(), false, false);
    SetField(p, "_playOnAwake", true);
  });
  player.Init(initClip.get(), 0.2f, 0.5f, true);
  EXPECT_THAT(ErrorLines(), ElementsAre("Trying to Init custom player Radio that is set to PlayOnAwake."));
  EXPECT_TRUE(Generated(player).empty());
  // The start at the first frame still uses the player's own clip, so the refused call left
  // nothing behind for later.
  Frames(1);
  EXPECT_EQ(OnlyGenerated(player).Clip(), ownClip.get());
}

TEST_F(SoundPlayerTest, InitOnACustomSourceWithoutGeneratedOneReconfiguresTheCustomSource) {
  struct Case {
    bool is2D;
    // The custom source was set up without a group and with volume 0.7, so the group, volume and
    // pitch expected here can only come from Init. The 2D row shows the scene's 3..40 where the 3D
    // row has the manager's 2..30.
    SourceSetup expected;  // the loop flag stays the scene's; a 2D source keeps its distances
  };
  const Case cases[] = {
      {false, {initClip.get(), true, 0.2f, 0.5f, 1.0f, &soundGroup, 2.0f, 30.0f, SoundRollOff::Linear}},
      {true, {initClip.get(), true, 0.2f, 0.5f, 0.0f, &soundGroup, 3.0f, 40.0f, SoundRollOff::Logarithmic}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.is2D ? "2D" : "3D");
    SoundSource* custom = nullptr;
    SoundPlayer& player = MakePlayer([&](Engine& e, SoundPlayer& p) {
      custom = &AddCustomSource(e, p);
      // Switched on so that finding it off afterwards proves Init cleared it. No frame runs in
      // between, so the source does not start by itself.
      custom->SetPlayOnAwake(true);
    });
    player.Init(initClip.get(), 0.2f, 0.5f, c.is2D);
    EXPECT_EQ(SetupOf(*custom), c.expected);
    EXPECT_FALSE(custom->PlayOnAwake());
    EXPECT_TRUE(Generated(player).empty());
    EXPECT_TRUE(ErrorLines().empty());
  }
}

TEST_F(SoundPlayerTest, InitThenPlayKeepsTheInitSettingsAndALoopFlagAnEarlierPlayApplied) {
  struct Case {
    const char* name;
    bool playedBefore;
    // The loop flag expected at the end. Init does not write it: on first use the new source stays
    // at false although the player's own setting is true, while after an earlier Play the true
    // applied then remains.
    bool loop;
  };
  const Case cases[] = {{"first use", false, false}, {"after an earlier play", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), true, true); });
    if (c.playedBefore) {
      player.Play();
      player.Stop();
    }
    player.Init(initClip.get(), 0.2f, 0.5f, false);
    // Does not bring back the player's own settings: Init already counts as the configuration,
    // even when no Play came before it.
    player.Play();
    SoundSource& source = OnlyGenerated(player);
    EXPECT_EQ(SetupOf(source), (SourceSetup{initClip.get(), c.loop, 0.2f, 0.5f, 1.0f, &soundGroup, 2.0f, 30.0f, SoundRollOff::Linear}));
    EXPECT_FALSE(source.PlayOnAwake());
    EXPECT_TRUE(source.IsPlaying());
  }
}

TEST_F(SoundPlayerTest, SetClipBeforeTheFirstPlayIsReplacedByTheOwnClip) {
  SoundPlayer& player = MakePlayer([&](Engine&, SoundPlayer& p) { SetOwnSettings(p, ownClip.get(), false, false); });
  // Creates the source and sets the clip but, unlike Init, does not count as configuring it. The
  // first Play therefore applies the player's settings, clip included.
  player.SetClip(initClip.get());
  SoundSource& source = OnlyGenerated(player);
  EXPECT_EQ(source.Clip(), initClip.get());
  player.Play();
  EXPECT_EQ(source.Clip(), ownClip.get());
}

TEST_F(SoundPlayerTest, SetClipOnACustomSourcePutsTheClipOnIt) {
  SoundSource* custom = nullptr;
  SoundPlayer& player = MakePlayer([&](Engine& e, SoundPlayer& p) { custom = &AddCustomSource(e, p); });
  player.SetClip(initClip.get());
  EXPECT_EQ(custom->Clip(), initClip.get());
  // With a custom source present, the call must not create a generated one as a side effect.
  EXPECT_TRUE(Generated(player).empty());
}

TEST_F(SoundPlayerTest, EditorPreviewPlaysTheOwnClipThroughTheScenesManager) {
  SoundSource* preview = nullptr;
  SoundPlayer& player = MakePlayer([&](Engine& e, SoundPlayer& p) {
    SetOwnSettings(p, ownClip.get(), false, false);
    // MakePlayer does not hand out the manager, so the hook looks it up. This relies on the
    // manager being in the scene before the hook runs.
    AudioManager& manager = *e.FindAnywhere<AudioManager>(true);
    preview = &manager.Owner().AddComponent<SoundSource>();
    preview->SetPlayOnAwake(false);
    SetField(manager, "_editorAudioSource", preview);
  });
  // Volume 0.4 and pitch 1.5 reach the preview source from the player's settings, by way of the
  // manager.
  player.EditorPlayClip();
  EXPECT_EQ(preview->Clip(), ownClip.get());
  EXPECT_FLOAT_EQ(preview->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(preview->Pitch(), 1.5f);
  EXPECT_TRUE(preview->IsPlaying());

  // Silences the first preview, so that a playing source at the end could only come from the
  // second call.
  preview->Stop();
  SetField(player, "_clip", static_cast<SoundClip*>(nullptr));
  player.EditorPlayClip();
  EXPECT_FALSE(preview->IsPlaying()) << "no clip, no preview";
}

}  // namespace
