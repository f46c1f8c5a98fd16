/*
 * Exercises sound playback by stepping an engine through frames of a chosen length and reading
 * back what the sources report. Sources are added inside Build, started by Play or by
 * play-on-awake, and moved on by Frames. The sound system's list of playing sources and a
 * recording output show playback from the system's side. Because time comes from the frame lengths
 * passed in, the expected positions can be worked out by hand. The last test covers mixer
 * parameters and groups and needs no engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Engine.h"
#include "support/EngineTest.h"

using platform::SoundClip;
using platform::SoundSource;

namespace {

class SoundSourceTest : public EngineTest {
 protected:
  // A source on its own object; play-on-awake off unless asked for.
  SoundSource& MakeSource(SoundClip* withClip = nullptr, bool playOnAwake = false) {
    SoundSource* made = nullptr;
    Build([&](platform::Engine& e) {
      made = &e.CreateObject("Speaker").AddComponent<SoundSource>();
      // A new source has play-on-awake on, so without this line a source given a clip could start
      // before the test calls Play.
      made->SetPlayOnAwake(playOnAwake);
      made->SetClip(withClip);
    });
    return *made;
  }

  std::unique_ptr<SoundClip> clip = SoundClip::Silent("Clip", 1000, 1000);  // 1 s
};

TEST_F(SoundSourceTest, ANewSourceHasTheDocumentedDefaults) {
  // Adds the component directly, since MakeSource would overwrite the play-on-awake and clip
  // defaults checked here.
  Build([](platform::Engine& e) { e.CreateObject("Speaker").AddComponent<SoundSource>(); });
  const SoundSource& s = *engine.FindAnywhere<SoundSource>();
  EXPECT_EQ(s.Clip(), nullptr);
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_EQ(s.Pitch(), 1.0f);
  EXPECT_FALSE(s.Loop());
  EXPECT_TRUE(s.PlayOnAwake());
  EXPECT_EQ(s.SpatialBlend(), 0.0f);
  EXPECT_EQ(s.MinDistance(), 1.0f);
  EXPECT_EQ(s.MaxDistance(), 500.0f);
  EXPECT_EQ(s.RollOff(), platform::SoundRollOff::Logarithmic);
  EXPECT_EQ(s.OutputGroup(), nullptr);
  EXPECT_FALSE(s.IsPlaying());
}

struct PitchCase {
  float pitch;
  // The 1 s clip lasts 1 / |pitch| seconds: at pitch 2 that is 0.5 s or 5 frames, so it still
  // plays after 4. Pitch -2 takes just as long, because only the magnitude counts.
  int framesStillPlaying;  // of 0.1 s each; the next frame ends the clip
};

TEST_F(SoundSourceTest, AClipPlaysForItsLengthAtItsPitchInRealTimeWhateverTheTimeScale) {
  const PitchCase cases[] = {{1.0f, 9}, {2.0f, 4}, {0.5f, 19}, {-2.0f, 4}};
  for (const PitchCase& c : cases) {
    SoundSource& source = MakeSource(clip.get());
    // At time scale 0 scaled time stands still, so the clip can only reach its end if playback
    // follows real time.
    engine.SetTimeScale(0.0f);
    source.SetPitch(c.pitch);
    source.Play();
    Frames(c.framesStillPlaying, 0.1f);
    EXPECT_TRUE(source.IsPlaying()) << c.pitch;
    Frames(1, 0.1f);
    EXPECT_FALSE(source.IsPlaying()) << c.pitch;
    EXPECT_EQ(source.PlaybackTime(), 0.0);
  }
}

TEST_F(SoundSourceTest, PlaybackStartsCountingInTheFrameAfterThePlay) {
  SoundSource& source = MakeSource(clip.get());
  // These 0.3 s pass before Play and must not show up in the playback time, which is exactly the
  // one 0.25 s frame that follows.
  Frames(3, 0.1f);
  source.Play();
  Frames(1, 0.25f);
  EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.25);
}

TEST_F(SoundSourceTest, PlayRestartsAPlayingSourceAndStopEndsIt) {
  SoundSource& source = MakeSource(clip.get());
  source.Play();
  Frames(6, 0.1f);
  // The source stands at 0.6 s here. Without a restart it would end 4 frames later, so still
  // playing after 9 more proves that it began again.
  source.Play();  // from the beginning again: 10 more frames
  EXPECT_EQ(source.PlaybackTime(), 0.0);
  Frames(9, 0.1f);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  // No frame has run since Stop, so the system's list must drop the source at once.
  EXPECT_TRUE(engine.System<platform::SoundSystem>().Playing().empty());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundSourceTest, ALoopingClipWrapsAroundAndKeepsPlaying) {
  SoundSource& source = MakeSource(clip.get());
  source.SetLoop(true);
  source.Play();
  // 2.5 s of a 1 s clip wraps twice and leaves 0.5 s. The tolerance absorbs the rounding of 25
  // added steps.
  Frames(25, 0.1f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlaybackTime(), 0.5, 1e-4);
}

TEST_F(SoundSourceTest, WithoutAClipOrWhileInactiveNothingPlays) {
  SoundSource& silent = MakeSource(nullptr);
  silent.Play();
  EXPECT_FALSE(silent.IsPlaying());

  SoundSource& source = MakeSource(clip.get());
  source.SetEnabled(false);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.SetEnabled(true);
  source.Play();
  source.Owner().SetActive(false);  // deactivation stops it
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(engine.System<platform::SoundSystem>().Playing().empty());
}

TEST_F(SoundSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceBecomesActive) {
  SoundSource& source = MakeSource(clip.get(), true);
  EXPECT_TRUE(source.IsPlaying());
  source.Owner().SetActive(false);
  // Deactivation stopped the source, so if it plays afterwards, reactivation has started it again.
  source.Owner().SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  SoundSource& empty = MakeSource(nullptr, true);
  EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(SoundSourceTest, AnotherClipStopsThePlayback) {
  const auto other = SoundClip::Silent("Other", 1000, 500);
  SoundSource& source = MakeSource(clip.get());
  source.Play();
  // Setting the clip it already has must not disturb playback; only a different clip stops it.
  source.SetClip(clip.get());
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(other.get());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Clip(), other.get());
}

TEST_F(SoundSourceTest, ADestroyedClipEndsThePlaybackAtTheNextFrame) {
  auto doomed = SoundClip::Silent("Doomed", 1000, 1000);
  SoundSource& source = MakeSource(doomed.get());
  source.Play();
  doomed.reset();
  // The source must report null as soon as the clip is gone, before a frame has run, rather than
  // hand out a dangling pointer.
  EXPECT_EQ(source.Clip(), nullptr);
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

// Keeps, each frame, the name and playback time of every source it is given.
class RecordingOutput final : public platform::SoundOutput {
 public:
  explicit RecordingOutput(std::vector<std::string>& log) : log_(log) {}
  void Mix(std::span<SoundSource* const> playing, const platform::Transform*, float realFrameTime) override {
    // Both times are cut to a fixed number of characters, so 0.1 becomes "0.10" for the frame and
    // "0.1" for the position.
    std::string frame = std::to_string(realFrameTime).substr(0, 4) + ":";
    for (const SoundSource* s : playing) frame += " " + s->Owner().Name() + "@" + std::to_string(s->PlaybackTime()).substr(0, 3);
    log_.push_back(frame);
  }

 private:
  // The test owns the log, because it hands the output itself over to the sound system and reads
  // the lines afterwards.
  std::vector<std::string>& log_;
};

TEST_F(SoundSourceTest, TheOutputGetsThePlayingSourcesEachFrameAfterTheyMovedOn) {
  std::vector<std::string> mixed;
  engine.System<platform::SoundSystem>().SetOutput(std::make_unique<RecordingOutput>(mixed));
  const auto shortClip = SoundClip::Silent("Short", 1000, 150);
  Build([&](platform::Engine& e) {
    for (const char* name : {"Long", "Short"}) {
      // Play-on-awake keeps its default here, so both sources start without a call to Play.
      auto& s = e.CreateObject(name).AddComponent<SoundSource>();
      s.SetClip(std::string(name) == "Long" ? clip.get() : shortClip.get());
    }
  });
  Frames(3, 0.1f);
  // Short lasts 0.15 s: it is at 0.1 in the first frame and past its end in the second. It is
  // missing from that second line because sources move on before the output is called.
  EXPECT_THAT(mixed, ::testing::ElementsAre("0.10: Long@0.1 Short@0.1", "0.10: Long@0.2", "0.10: Long@0.3"));
}

TEST(SoundMixer, SetsOnlyExposedParametersAndFindsItsGroupsByName) {
  platform::SoundMixer mixer("Main");
  mixer.ExposeParameter("SoundVolume", 0.0f);
  EXPECT_TRUE(mixer.SetParameter("SoundVolume", -40.0f));
  EXPECT_EQ(mixer.Parameter("SoundVolume"), -40.0f);
  EXPECT_FALSE(mixer.SetParameter("Missing", 1.0f));
  EXPECT_EQ(mixer.Parameter("Missing"), std::nullopt);

  platform::MixerGroup& voice = mixer.AddGroup("Voice");
  platform::MixerGroup& sound = mixer.AddGroup("Sound");
  // Compares addresses, so a group must stay where it is when another one is added after it.
  EXPECT_EQ(mixer.Group("Sound"), &sound);
  EXPECT_EQ(mixer.Group("Voice"), &voice);
  EXPECT_EQ(mixer.Group("Music"), nullptr);
  EXPECT_EQ(&sound.Mixer(), &mixer);
}

}  // namespace
