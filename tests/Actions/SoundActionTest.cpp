/*
 * Plays sound steps frame by frame and checks which clip sounds and when the step reports its
 * start and stop. Two clocks matter: the sound runs in real time while the step waits in scaled
 * time, so the two can end apart. A test builds a step with `MakeStep`, which also watches it,
 * sets `start` where timing matters, plays, and lets `Run` turn the shared journal into timed
 * entries. Sound comes either from a player the step makes below itself or from one set in the
 * scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Actions/SoundAction.h"
#include "Audio/AudioManager.h"
#include "Audio/SoundPlayer.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Random.h"
#include "support/Steps.h"

using platform::SoundClip;
using platform::SoundSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Frames of 1/4 s; clips at 1000 samples a second: "One" lasts 1 s, "Two" 2 s, "Three" 3 s. The
// steps' completions are noted with the scaled time they came at.
class SoundActionTest : public StepTest {
 protected:
  static constexpr float kFrame = 0.25f;

  void SetUp() override {
    StepTest::SetUp();
    // The manager is in place before any step plays; its group and its maximum distance of 30 turn
    // up later on the source of a step's own player.
    auto& manager = engine.CreateObject("Audio").AddComponent<AudioManager>();
    SetField(manager, "_audioMixer", &mixer);
    SetField(manager, "_soundGroup", &soundGroup);
    SetField(manager, "_minDefaultSoundDistance", 2.0f);
    SetField(manager, "_maxDefaultSoundDistance", 30.0f);
  }

  // Clips are passed as plain object pointers, so a list may hold a null entry, which one test
  // relies on.
  SoundAction& MakeStep(const std::string& name, const std::vector<platform::Object*>& clips,
                        SoundPlayType type = SoundPlayType::PlayFirst) {
    auto& step = Make<SoundAction>(name);
    SetField(step, "_clips", clips);
    SetField(step, "_playType", type);
    Watch(step, name);
    return step;
  }

  // A scene-set player with its own settings: clip "Two", 2D.
  SoundPlayer& MakeScenePlayer(bool loop) {
    auto& player = Make<SoundPlayer>("Radio");
    SetField(player, "_clip", two.get());
    SetField(player, "_isLoop", loop);
    SetField(player, "_is2D", true);
    return player;
  }

  // The step's own players: its children named "SoundPlayer".
  static std::vector<SoundPlayer*> OwnPlayers(const SoundAction& step) {
    std::vector<SoundPlayer*> found;
    for (const platform::Transform* child : step.Owner().GetTransform().Children()) {
      if (child->Owner().Name() == "SoundPlayer") child->Owner().FindAll(found);
    }
    return found;
  }

  // The source of the step's own player, or null before it has one.
  static SoundSource* OwnSource(const SoundAction& step) {
    // Looked up anew at each call, because a step's player can be destroyed and made again during
    // a test.
    const std::vector<SoundPlayer*> players = OwnPlayers(step);
    return players.empty() ? nullptr : players.front()->Owner().FindBelow<SoundSource>();
  }

  // A missing source and a stopped one both read "silent", so callers need no null check of their
  // own.
  static std::string Sounding(const SoundSource* source) {
    return source && source->IsPlaying() ? source->Clip()->Name() : "silent";
  }

  // Steps `count` frames and returns the journal with each entry's scaled time, "1.00 Beep.stop".
  std::vector<std::string> Run(int count) {
    // Entries already waiting were made before the first frame, usually inside `PlayAction`, and
    // are marked "now". The others carry the clock as read after their frame, so a stop due after
    // 1 s shows as "1.00" on the fourth frame.
    std::vector<std::string> timed;
    for (const std::string& entry : Take()) timed.push_back("now " + entry);
    for (int i = 0; i < count; ++i) {
      Frames(1, kFrame);
      for (const std::string& entry : Take()) timed.push_back(fmt::format("{:.2f} {}", Clock(), entry));
    }
    return timed;
  }

  // Counts from `start`, which a test sets itself; engine time runs on between plays, so an old
  // `start` would shift every entry.
  double Clock() const { return engine.ScaledTimeSinceStart() - start; }

  platform::SoundMixer mixer{"Mixer"};
  // Has to stay below `mixer`: members are initialised in order of declaration, and this reference
  // comes from a call on it.
  platform::MixerGroup& soundGroup = mixer.AddGroup("Sound");
  std::unique_ptr<SoundClip> one = SoundClip::Silent("One", 1000, 1000);
  std::unique_ptr<SoundClip> two = SoundClip::Silent("Two", 1000, 2000);
  std::unique_ptr<SoundClip> three = SoundClip::Silent("Three", 1000, 3000);
  double start = 0.0;
};

TEST_F(SoundActionTest, PlayFirstPlaysTheFirstClipEveryTimeAndCompletesAfterItsLengthWhateverThePitch) {
  for (float pitch : {1.0f, 2.0f, 0.5f, -1.0f}) {
    SCOPED_TRACE(pitch);
    auto& step = MakeStep("Beep", {one.get(), two.get()});
    SetField(step, "_pitch", pitch);
    for (int play = 0; play < 2; ++play) {
      start = engine.ScaledTimeSinceStart();
      step.PlayAction();
      EXPECT_EQ(Sounding(OwnSource(step)), "One");
      EXPECT_EQ(OwnSource(step)->Pitch(), pitch);
      // Six frames are 1.5 s, half a second beyond the stop, so a second completion would show up.
      // At pitch 2 the stop still comes at 1.00, not 0.50.
      EXPECT_THAT(Run(6), ElementsAre("now Beep.start", "1.00 Beep.stop"));
    }
    engine.Destroy(step.Owner());
    Frames(1, kFrame);
  }
}

TEST_F(SoundActionTest, ItsOwnPlayerIsMadeOnceAsAChildAndSetUpFromTheStep) {
  auto& step = MakeStep("Beep", {two.get()});
  SetField(step, "_volume", 0.4f);
  SetField(step, "_is2D", false);
  EXPECT_FALSE(step.IsCustomPlayer());
  EXPECT_THAT(OwnPlayers(step), IsEmpty()) << "made at the first play";
  // Each play comes 0.5 s after the last, well inside the 2 s clip, so the player is reused even
  // while it is sounding.
  for (int play = 0; play < 3; ++play) {
    step.PlayAction();
    Frames(2, kFrame);
  }
  ASSERT_EQ(OwnPlayers(step).size(), 1u);
  const SoundSource& source = *OwnSource(step);
  EXPECT_EQ(source.Clip(), two.get());
  EXPECT_EQ(source.Volume(), 0.4f);
  EXPECT_EQ(source.SpatialBlend(), 1.0f);
  EXPECT_EQ(source.OutputGroup(), &soundGroup);
  EXPECT_EQ(source.MaxDistance(), 30.0f);
  EXPECT_EQ(OwnPlayers(step).front()->Owner().GetTransform().LocalPosition(), platform::Vector3(0.0f));

  // The step must notice that the player it made is gone and make another, not count on the first
  // one for good.
  engine.Destroy(OwnPlayers(step).front()->Owner());
  Frames(1, kFrame);
  step.PlayAction();
  EXPECT_EQ(OwnPlayers(step).size(), 1u) << "a destroyed player is made again";
  EXPECT_EQ(Sounding(OwnSource(step)), "Two");
}

TEST_F(SoundActionTest, PlayRandomDrawsAnyClipEachTimeRepeatsIncluded) {
  auto& step = MakeStep("Beep", {one.get(), two.get(), three.get()}, SoundPlayType::PlayRandom);
  // The fixed seed makes the 60 draws the same in every run, so the checks below cannot fail by
  // chance.
  platform::Random::Seed(3);
  std::set<std::string> heard;
  bool repeated = false;
  std::string previous;
  for (int play = 0; play < 60; ++play) {
    step.PlayAction();
    const std::string now = Sounding(OwnSource(step));
    // `previous` starts empty, and no clip has that name, so the first play cannot count as a
    // repeat.
    repeated = repeated || now == previous;
    heard.insert(now);
    previous = now;
    // Stopped so that the next name read comes from the next play and not from a clip still
    // sounding.
    OwnSource(step)->Stop();
  }
  // The set is sorted by name, which puts "Three" before "Two".
  EXPECT_THAT(heard, ElementsAre("One", "Three", "Two"));
  EXPECT_TRUE(repeated) << "the same clip may come twice in a row";
}

TEST_F(SoundActionTest, WhilePausedTheStepWaitsUntilTimeRuns) {
  auto& step = MakeStep("Beep", {one.get()});
  engine.SetTimeScale(0.0f);
  step.PlayAction();
  // Twelve frames are 3 s of real time, enough for the 1 s sound to end, yet no scaled time has
  // passed for the step.
  EXPECT_THAT(Run(12), ElementsAre("now Beep.start"));
  EXPECT_EQ(Sounding(OwnSource(step)), "silent") << "the sound itself ran in real time";
  engine.SetTimeScale(1.0f);
  // The clock starts again here: the whole second is still to be waited, as none of it passed
  // during the pause.
  start = engine.ScaledTimeSinceStart();
  EXPECT_THAT(Run(6), ElementsAre("1.00 Beep.stop"));
}

TEST_F(SoundActionTest, PlayingAgainBeforeTheClipEndsDropsTheEarlierCompletion) {
  auto& step = MakeStep("Beep", {one.get()});
  start = engine.ScaledTimeSinceStart();
  step.PlayAction();
  Frames(2, kFrame);
  step.PlayAction();
  // The second play comes at 0.5 s, so its stop is due at 1.50. The first play's stop would have
  // come at 1.00 and must be absent.
  EXPECT_THAT(Run(8), ElementsAre("now Beep.start", "now Beep.start", "1.50 Beep.stop"));
}

TEST_F(SoundActionTest, AStepWithoutAClipReportsItAndCompletesAtOnce) {
  const struct {
    const char* name;
    std::vector<platform::Object*> clips;
  } cases[] = {{"no clips", {}}, {"an empty entry", {nullptr, one.get()}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since the error check expects exactly one line.
    platform::Log::Clear();
    auto& step = MakeStep("Mute", c.clips);
    step.PlayAction();
    EXPECT_THAT(Take(), ElementsAre("Mute.start", "Mute.stop"));
    EXPECT_THAT(ErrorLines(), ElementsAre("SoundAction on Mute has no clip to play."));
    EXPECT_THAT(OwnPlayers(step), IsEmpty());
  }
}

TEST_F(SoundActionTest, WithALoopingScenePlayerTheStepCompletesAtOnceAndTheSoundGoesOn) {
  for (SoundPlayType type : {SoundPlayType::PlayFirst, SoundPlayType::PlayRandom}) {
    auto& radio = MakeScenePlayer(true);
    auto& step = MakeStep("Music", {one.get()}, type);
    SetField(step, "_customPlayer", &radio);
    EXPECT_TRUE(step.IsCustomPlayer());
    step.PlayAction();
    EXPECT_THAT(Take(), ElementsAre("Music.start", "Music.stop"));
    // Three seconds outlast the 2 s clip, so a sound heard now can only be there through looping.
    Frames(12, kFrame);
    const SoundSource* source = radio.Owner().FindBelow<SoundSource>();
    EXPECT_EQ(Sounding(source), "Two") << "its own clip, not the step's, and still looping";
    EXPECT_THAT(OwnPlayers(step), IsEmpty());
    engine.Destroy(radio.Owner());
    Frames(1, kFrame);
  }
}

TEST_F(SoundActionTest, AScenePlayerStillSoundingIsNotRestartedAndTheStepWaitsTheWholeClipFromItsPlay) {
  auto& radio = MakeScenePlayer(false);
  auto& step = MakeStep("Music", {one.get()});
  SetField(step, "_customPlayer", &radio);
  // Started by itself, not by the step, and left to run for 1 s of its 2 s.
  radio.Play();
  Frames(4, kFrame);
  const SoundSource* source = radio.Owner().FindBelow<SoundSource>();
  step.PlayAction();
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), 1.0) << "not restarted";
  start = engine.ScaledTimeSinceStart();
  // The step waits the full 2 s from its own play, though only 1 s of the sound was left.
  EXPECT_THAT(Run(10), ElementsAre("now Music.start", "2.00 Music.stop"));
  EXPECT_EQ(Sounding(source), "silent") << "the sound had ended a second before";
}

TEST_F(SoundActionTest, AStopStepStopsItsScenePlayerAtOnceAndWithoutOneNeverCompletes) {
  auto& radio = MakeScenePlayer(true);
  radio.Play();
  auto& stop = MakeStep("Silence", {}, SoundPlayType::Stop);
  SetField(stop, "_customPlayer", &radio);
  stop.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("Silence.start", "Silence.stop"));
  EXPECT_EQ(Sounding(radio.Owner().FindBelow<SoundSource>()), "silent");

  // The clip given here changes nothing: a stop step neither plays it nor makes a player of its
  // own.
  auto& orphan = MakeStep("Orphan", {one.get()}, SoundPlayType::Stop);
  orphan.PlayAction();
  // The start is reported, but no stop follows in 3 s, so anything waiting for this step to
  // complete would wait on.
  EXPECT_THAT(Run(12), ElementsAre("now Orphan.start"));
  EXPECT_THAT(ErrorLines(), ElementsAre("PlayType STOP but no custom player set."));
  EXPECT_THAT(OwnPlayers(orphan), IsEmpty());
}

TEST_F(SoundActionTest, TheEditorPreviewPlaysOneOfTheClipsThroughTheManagersSource) {
  auto& preview = Make<SoundSource>("Preview");
  // Keeps the source silent until the preview, so what sounds afterwards was started by the call.
  preview.SetPlayOnAwake(false);
  SetField(*AudioManager::Instance, "_editorAudioSource", &preview);
  // With a single clip the outcome is certain whichever one the preview picks.
  auto& step = MakeStep("Beep", {three.get()});
  SetField(step, "_volume", 0.5f);
  step.EditorPlayClip();
  EXPECT_EQ(Sounding(&preview), "Three");
  EXPECT_EQ(preview.Volume(), 0.5f);
  EXPECT_THAT(Take(), IsEmpty()) << "a preview is not a play of the step";
}

}  // namespace
