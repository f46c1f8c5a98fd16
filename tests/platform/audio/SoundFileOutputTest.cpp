/*
 * Renders short scenes into a WAV file and measures the file, so playback, roll-off, panning,
 * mixer groups and fades are judged by what would be heard. A test builds a scene with a source
 * and a cue that starts it, then calls Record, runs frames and calls Finish, which closes the file
 * and reads it back; the order matters, as the recording covers just the frames between the two
 * calls. Levels are mostly compared as ratios to a reference run, which cancels the tone's
 * amplitude and any constant gain. A frame of 1/64 s is a whole number of samples, so frame
 * numbers turn into exact sample ranges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileOutput.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Script.h"
#include "platform/render/Camera.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using platform::Engine;
using platform::SoundClip;
using platform::SoundSource;
using platform::Vector3;

namespace {

constexpr int kRate = 48000;
// A power of two is exact in binary, so adding up frames brings no rounding drift.
constexpr float kFrame = 1.0f / 64.0f;   // exactly 750 samples at 48000 Hz
constexpr std::size_t kFrameSamples = 750;
constexpr float kSilence = 1e-4f;

// The first sample of a frame as the engine counts them (the first frame is 1).
std::size_t FrameStart(int frame) { return static_cast<std::size_t>(frame - 1) * kFrameSamples; }

// Level of one channel over frames first..last.
double FrameLevel(const WavSamples& wav, int first, int last, std::size_t channel = 0) {
  // The last frame is included: frames 3..10 cover samples 1500 up to, but not including, 7500.
  return Rms(wav.channels[channel], FrameStart(first), FrameStart(last + 1));
}

// Largest jump between neighbouring samples inside from..to, with `to` excluded; a click shows up
// as one jump far above the rest. The step into the sample at `from` is not counted, so a range
// must begin before the seam it is to examine.
double LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double largest = 0.0;
  for (std::size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::fabs(static_cast<double>(samples[i]) - samples[i - 1]));
  return largest;
}

// Index just past the last sample louder than silence, or 0.
std::size_t SoundingEnd(const std::vector<float>& samples) {
  // The index is tested before it is lowered, so the unsigned counter stops after sample 0 instead
  // of wrapping, and an empty list falls through to 0.
  for (std::size_t i = samples.size(); i-- > 0;) {
    if (std::fabs(samples[i]) > 1e-3f) return i + 1;
  }
  return 0;
}

// Acts in the per-frame hooks of chosen frames, counted from its scene's build (the first frame
// after it is 1), where the game starts its sounds.
class Cues final : public platform::Script {
 public:
  // Cues for the same frame run in the order they were added. An action must not add another cue,
  // since it runs while the list is being walked.
  void At(std::int64_t frame, std::function<void()> action) { cues_.emplace_back(frame, std::move(action)); }

 protected:
  // One test may build several scenes on the same engine, so cues are relative: if 10 frames have
  // run when the script is created, a cue for frame 1 fires when the count reaches 11.
  void OnCreate() override { builtAt_ = Owner().EngineRef().FrameCount(); }
  void OnFrame() override {
    for (const auto& [frame, action] : cues_) {
      // The test is for equality, so a cue fires once, and one for frame 0 or earlier has no frame
      // to fire in.
      if (frame == Owner().EngineRef().FrameCount() - builtAt_) action();
    }
  }

 private:
  std::vector<std::pair<std::int64_t, std::function<void()>>> cues_;
  std::int64_t builtAt_ = 0;
};

// Shared pieces for the recording tests: scene builders, the start and end of a recording, and a
// one-second looping tone.
class SoundFileOutputTest : public EngineTest {
 protected:
  // A 3D source with linear roll-off between 2 and 10 units unless changed, not yet playing.
  static SoundSource& AddSource(Engine& e, SoundClip& clip, const Vector3& position, const char* name = "Speaker") {
    platform::SceneObject& object = e.CreateObject(name);
    object.GetTransform().SetPosition(position);
    SoundSource& source = object.AddComponent<SoundSource>();
    // Playing on awake is turned off so that the cue alone decides the frame in which the sound
    // starts.
    source.SetPlayOnAwake(false);
    source.SetClip(&clip);
    source.SetLoop(true);
    source.SetSpatialBlend(1.0f);
    source.SetRollOff(platform::SoundRollOff::Linear);
    source.SetMinDistance(2.0f);
    source.SetMaxDistance(10.0f);
    return source;
  }

  static platform::SceneObject& AddCamera(Engine& e, const Vector3& position, float yawDegrees = 0.0f) {
    platform::SceneObject& object = e.CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(platform::EulerRotation({0.0f, yawDegrees, 0.0f}));
    // The listener follows the main camera, so without this mark the camera's position and turn
    // would not affect the sound.
    object.AddComponent<platform::Camera>().SetMain(true);
    return object;
  }

  static Cues& AddCues(Engine& e) { return e.CreateObject("Cues").AddComponent<Cues>(); }
  // A 2D source that starts playing in the first frame.
  SoundSource& PlayFlat(SoundClip& clip) {
    // The pointer carries the source out of the build callback. It is returned before any frame
    // has run, so a test can still change pitch or looping ahead of the first Play.
    SoundSource* made = nullptr;
    Build([&](Engine& e) {
      made = &AddSource(e, clip, {});
      made->SetSpatialBlend(0.0f);
      // Captured by value: the action runs in a later frame, when this function's local pointer no
      // longer exists.
      AddCues(e).At(1, [made] { made->Play(); });
    });
    return *made;
  }

  // Call it after the scene is built and before the frames to be heard. Recordings share one path,
  // so each must be finished and read before the next begins.
  void Record(int rate = kRate) {
    engine.System<platform::SoundSystem>().SetOutput(std::make_unique<platform::SoundFileOutput>(file, rate));
  }
  WavSamples Finish() {
    // The output is let go first so that the file is closed before it is read.
    engine.System<platform::SoundSystem>().SetOutput(nullptr);
    return ReadWav(file);
  }

  // What a looping tone sounds like over frames 3..10, once `configure` has placed it.
  WavSamples Heard(const std::function<void(Engine&, SoundSource&)>& configure) {
    Build([&](Engine& e) {
      SoundSource& source = AddSource(e, *tone, {0.0f, 0.0f, 2.0f});
      // Runs after the defaults are set, so it can override them; left alone, the source stands 2
      // units from the origin, at its min distance, where the roll-off leaves the full level.
      configure(e, source);
      AddCues(e).At(1, [&source] { source.Play(); });
    });
    Record();
    Frames(10, kFrame);
    return Finish();
  }
  // The first two frames are left out so that the start of the sound does not weigh on the level.
  double LevelOf(const std::function<void(Engine&, SoundSource&)>& configure) { return FrameLevel(Heard(configure), 3, 10); }

  // Must stay declared above `file`, whose initializer uses it.
  TempFolder folder;
  std::filesystem::path file = folder / "mix.wav";
  std::unique_ptr<SoundClip> tone = ToneClip("Tone", 0.5f, 1.0f);  // 200 whole cycles: it loops seamlessly
};

TEST_F(SoundFileOutputTest, ASoundStartedInAFrameIsHeardFromThatFramesFirstSample) {
  Build([&](Engine& e) {
    SoundSource& source = AddSource(e, *tone, {});
    source.SetSpatialBlend(0.0f);
    AddCues(e).At(5, [&source] { source.Play(); });
  });
  Record();
  Frames(7, kFrame);
  const WavSamples wav = Finish();
  ASSERT_EQ(wav.channels.size(), 2u);
  EXPECT_EQ(wav.sampleRate, kRate);
  ASSERT_EQ(wav.channels[0].size(), 7 * kFrameSamples) << "one frame's worth of samples per frame";
  EXPECT_LT(FrameLevel(wav, 1, 4), kSilence);
  // Frame 5 opens at sample 4 x 750 = 3000. The check relies on a tone whose first sample is far
  // from zero and on a start without a fade-in.
  EXPECT_GT(std::fabs(wav.channels[0][FrameStart(5)]), 0.1f) << "the tone's first sample opens frame 5";
  EXPECT_GT(FrameLevel(wav, 5, 7), 0.1);
}

// One distance under one roll-off, with the ratio expected there.
struct DistanceCase {
  const char* name;
  platform::SoundRollOff rollOff;
  float distance;
  double level;  // relative to the level at the min distance, 2
};

class DistanceLevels : public SoundFileOutputTest, public ::testing::WithParamInterface<DistanceCase> {};

// Linear: 1 - (d - min) / (max - min) between min 2 and max 10, 1 inside, 0 beyond. Logarithmic:
// min / d, held at min / max beyond max.
TEST_P(DistanceLevels, FollowTheRollOffBetweenTheMinAndMaxDistance) {
  const DistanceCase& c = GetParam();
  const auto at = [&](float distance) {
    // The distance is captured by value because the outer lambda has returned by the time this one
    // runs.
    return [&c, distance](Engine&, SoundSource& s) {
      s.SetRollOff(c.rollOff);
      s.Owner().GetTransform().SetPosition({0.0f, 0.0f, distance});
    };
  };
  const double reference = LevelOf(at(2.0f));
  // A silent reference would make the ratio below meaningless, or a division by zero.
  ASSERT_GT(reference, 0.05);
  EXPECT_NEAR(LevelOf(at(c.distance)) / reference, c.level, 0.01);
}

// Halfway is 1 - (6 - 2) / (10 - 2) = 0.5 and three quarters is 1 - (8 - 2) / 8 = 0.25. On the
// logarithmic curve 4 gives 2 / 4 = 0.5, while 40 is held at 2 / 10 = 0.2 instead of falling to
// 0.05.
INSTANTIATE_TEST_SUITE_P(
    SoundFileOutput, DistanceLevels,
    ::testing::Values(DistanceCase{"LinearInsideMin", platform::SoundRollOff::Linear, 1.0f, 1.0},
                      DistanceCase{"LinearHalfway", platform::SoundRollOff::Linear, 6.0f, 0.5},
                      DistanceCase{"LinearThreeQuarters", platform::SoundRollOff::Linear, 8.0f, 0.25},
                      DistanceCase{"LinearAtMax", platform::SoundRollOff::Linear, 10.0f, 0.0},
                      DistanceCase{"LinearBeyondMax", platform::SoundRollOff::Linear, 15.0f, 0.0},
                      DistanceCase{"LogarithmicTwiceMin", platform::SoundRollOff::Logarithmic, 4.0f, 0.5},
                      DistanceCase{"LogarithmicBeyondMax", platform::SoundRollOff::Logarithmic, 40.0f, 0.2}),
    [](const ::testing::TestParamInfo<DistanceCase>& row) { return std::string(row.param.name); });

TEST_F(SoundFileOutputTest, A2DSourceKeepsItsLevelAtAnyDistance) {
  const auto flatAt = [](float distance) {
    return [distance](Engine&, SoundSource& s) {
      s.SetSpatialBlend(0.0f);
      s.Owner().GetTransform().SetPosition({distance, 0.0f, distance});
    };
  };
  const double near = LevelOf(flatAt(0.0f));
  ASSERT_GT(near, 0.05);
  // The source lies on the diagonal, so 6 means about 8.5 units away. With full spatial blend the
  // linear roll-off would leave about 0.19 there and silence at the two farther places.
  for (const float distance : {6.0f, 50.0f, 5000.0f}) EXPECT_NEAR(LevelOf(flatAt(distance)) / near, 1.0, 0.01) << distance;
}

TEST_F(SoundFileOutputTest, TheListenerFollowsTheMainCameraEveryFrame) {
  const double atOrigin = LevelOf([](Engine&, SoundSource&) {});
  platform::SceneObject* camera = nullptr;
  Build([&](Engine& e) {
    // Far from the origin on purpose: a listener left at the origin would be about 100 units away,
    // well past the max distance, and hear nothing.
    SoundSource& source = AddSource(e, *tone, {100.0f, 0.0f, 2.0f});
    camera = &AddCamera(e, {100.0f, 0.0f, 0.0f});
    AddCues(e).At(1, [&source] { source.Play(); });
  });
  Record();
  Frames(10, kFrame);
  // The source at z = 2 is now 6 units away, so the level is 1 - (6 - 2) / 8 = 0.5. The move takes
  // effect from frame 11, and the measurement starts at 13, clear of the change.
  camera->GetTransform().SetPosition({100.0f, 0.0f, -4.0f});
  Frames(10, kFrame);
  const WavSamples wav = Finish();
  EXPECT_NEAR(FrameLevel(wav, 3, 10) / atOrigin, 1.0, 0.01) << "at the min distance from the camera";
  EXPECT_NEAR(FrameLevel(wav, 13, 20) / atOrigin, 0.5, 0.01) << "halfway to the max once the camera stepped back";
}

struct SideCase {
  const char* name;
  float z;  // of the source; the camera faces +x, so +z is on its left
  std::size_t louder;
};

class ListenerSides : public SoundFileOutputTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ListenerSides, ASourceBesideTheCameraIsLouderOnThatSide) {
  const WavSamples wav = Heard([](Engine& e, SoundSource& s) {
    AddCamera(e, {}, 90.0f);
    // GetParam is static, which lets this lambda read the row without capturing anything.
    s.Owner().GetTransform().SetPosition({0.0f, 0.0f, GetParam().z});
  });
  // Channel 0 is left and 1 is right, so this picks the other one.
  const std::size_t quieter = 1 - GetParam().louder;
  EXPECT_GT(FrameLevel(wav, 3, 10, GetParam().louder), 2.0 * FrameLevel(wav, 3, 10, quieter));
}

INSTANTIATE_TEST_SUITE_P(SoundFileOutput, ListenerSides,
                         ::testing::Values(SideCase{"LeftOfTheCamera", 5.0f, 0}, SideCase{"RightOfTheCamera", -5.0f, 1}),
                         [](const ::testing::TestParamInfo<SideCase>& row) { return std::string(row.param.name); });

TEST_F(SoundFileOutputTest, VolumeAndEveryGroupUpTheChainScaleTheLevel) {
  platform::SoundMixer mixer("Mixer");
  mixer.ExposeParameter("SoundVolume", -20.0f);
  platform::MixerGroup& master = mixer.AddGroup("Master");
  master.SetVolume(-6.0f);
  platform::MixerGroup& sound = mixer.AddGroup("Sound");
  // `master` is still used after a second group was added, so adding groups must not move the
  // earlier ones.
  sound.SetParent(&master);
  sound.FollowParameter("SoundVolume");

  const double full = LevelOf([](Engine&, SoundSource&) {});
  ASSERT_GT(full, 0.05);
  EXPECT_NEAR(LevelOf([](Engine&, SoundSource& s) { s.SetVolume(0.5f); }) / full, 0.5, 0.005);
  // -20 dB of its own and -6 dB of the master's: 0.1 x 0.501.
  EXPECT_NEAR(LevelOf([&](Engine&, SoundSource& s) { s.SetOutputGroup(&sound); }) / full, 0.0501, 0.0005);
  // The group is not touched: it follows the parameter, so at 0 dB just the master's -6 dB is
  // left, 10^(-6/20) = 0.501.
  mixer.SetParameter("SoundVolume", 0.0f);
  EXPECT_NEAR(LevelOf([&](Engine&, SoundSource& s) { s.SetOutputGroup(&sound); }) / full, 0.501, 0.005);
}

// A playback setting with the sounding time it must give: length divided by pitch, so 0.25 s at
// pitch 2 lasts 0.125 s, or the whole run when looping. The time scale must make no difference,
// even at 0.
struct DurationCase {
  const char* name;
  float pitch;
  bool loop;
  float timeScale;
  double seconds;  // of sound in a run of 1 s
};

class SoundingTimes : public SoundFileOutputTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(SoundingTimes, AClipSoundsForItsLengthAtItsPitchOrOnWhileItLoops) {
  const DurationCase& c = GetParam();
  const auto quarter = ToneClip("Quarter", 0.5f, 0.25f);
  // These settings follow PlayFlat but come before the first frame, where the cue calls Play, so
  // they hold from the first sample.
  SoundSource& source = PlayFlat(*quarter);
  source.SetPitch(c.pitch);
  source.SetLoop(c.loop);
  engine.SetTimeScale(c.timeScale);
  Record();
  Frames(64, kFrame);
  const WavSamples wav = Finish();
  // The tolerance of 0.003 s is 144 samples, room for the tone's last samples being too quiet to
  // count as sound.
  EXPECT_NEAR(static_cast<double>(SoundingEnd(wav.channels[0])) / kRate, c.seconds, 0.003);
}

INSTANTIATE_TEST_SUITE_P(SoundFileOutput, SoundingTimes,
                         ::testing::Values(DurationCase{"AtPitch1", 1.0f, false, 1.0f, 0.25},
                                           DurationCase{"AtPitch2", 2.0f, false, 1.0f, 0.125},
                                           DurationCase{"AtPitchHalf", 0.5f, false, 1.0f, 0.5},
                                           DurationCase{"AtTimeScale0", 1.0f, false, 0.0f, 0.25},
                                           DurationCase{"Looping", 1.0f, true, 1.0f, 1.0},
                                           DurationCase{"LoopingAtTimeScale0", 1.0f, true, 0.0f, 1.0}),
                         [](const ::testing::TestParamInfo<DurationCase>& row) { return std::string(row.param.name); });

// A cut at full swing would jump by about the tone's amplitude from one sample to the next.
TEST_F(SoundFileOutputTest, AStoppedSoundFadesOutWithinItsFrameWithoutAClick) {
  // A low tone keeps its own steps small: at 100 Hz and 48000 Hz a sample differs from the last by
  // at most about 1.3 % of the amplitude, so a sudden cut would stand out.
  const auto low = ToneClip("Low", 0.5f, 1.0f, 100.0f);
  SoundSource& source = PlayFlat(*low);
  Record();
  Frames(10, kFrame);
  // Called between frames 10 and 11, so frame 11 is the one that carries the fade.
  source.Stop();
  Frames(5, kFrame);
  const WavSamples wav = Finish();
  const std::vector<float>& left = wav.channels[0];
  const double toneStep = LargestStep(left, FrameStart(5), FrameStart(11));
  EXPECT_GT(FrameLevel(wav, 11, 11), 0.02) << "the fade takes the stop's frame";
  // The range runs from frame 10 to the end of 12, which takes in both seams: into the fade and
  // out of it.
  EXPECT_LE(LargestStep(left, FrameStart(10), FrameStart(13)), toneStep * 1.05) << "no step larger than the tone's own";
  EXPECT_LT(FrameLevel(wav, 12, 15), kSilence);
}

TEST_F(SoundFileOutputTest, ALineCutByTheNextIsGoneFromTheFrameTheNextStarts) {
  const auto first = ToneClip("First", 0.5f, 1.0f);
  const auto second = ToneClip("Second", 0.1f, 1.0f, 300.0f);
  Build([&](Engine& e) {
    SoundSource& source = AddSource(e, *first, {});
    source.SetSpatialBlend(0.0f);
    // The one-second clip would last 64 frames, so the first line is still sounding at frame 21
    // and has to be cut.
    source.SetLoop(false);
    Cues& cues = AddCues(e);
    cues.At(1, [&source] { source.Play(); });
    cues.At(21, [&source, &second] {
      source.SetClip(second.get());
      source.Play();
    });
  });
  Record();
  Frames(30, kFrame);
  const WavSamples wav = Finish();
  const double firstLevel = FrameLevel(wav, 10, 20);
  EXPECT_GT(std::fabs(wav.channels[0][FrameStart(21)]), 0.03) << "the second line opens frame 21";
  // Amplitudes 0.1 and 0.5 give the ratio 0.2. Frame 21 is left out, since the first line may
  // still be fading in it.
  EXPECT_NEAR(FrameLevel(wav, 22, 30) / firstLevel, 0.2, 0.002) << "only the second line sounds after its first frame";
}

TEST_F(SoundFileOutputTest, TenMinutesRenderedToAFileNeverRunShort) {
  constexpr int rate = 8000;  // small enough to read back quickly; 1/60 s is 133 1/3 samples
  const auto hum = ToneClip("Hum", 0.5f, 0.5f, 250.0f, rate);
  PlayFlat(*hum);
  Record(rate);
  // 36000 frames of 1/60 s are 600 s, or 4,800,000 samples at 8000 Hz. The third of a sample left
  // over in a frame must be carried on: dropping it would lose 12,000 samples, 1.5 s, by the end.
  Frames(36000, 1.0f / 60.0f);
  const WavSamples wav = Finish();
  const std::vector<float>& left = wav.channels[0];
  EXPECT_NEAR(static_cast<double>(left.size()), 4800000.0, 2.0) << "ten minutes at 8000 Hz";
  const double level = Rms(left, 0, 800);
  ASSERT_GT(level, 0.1);
  std::size_t gaps = 0;
  // A window of 800 samples is a tenth of a second and holds 25 whole cycles at 250 Hz, so its
  // level is the same wherever it starts. A shorter remainder at the end is skipped.
  for (std::size_t at = 0; at + 800 <= left.size(); at += 800) {
    if (std::fabs(Rms(left, at, at + 800) / level - 1.0) > 0.01) ++gaps;
  }
  EXPECT_EQ(gaps, 0u) << "every tenth of a second holds the whole tone";
}

std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The second run closes its file in a later second of the wall clock than the first, so nothing
// of the time of writing may reach the file.
TEST_F(SoundFileOutputTest, TwoRunsOfTheSameTimelineWriteTheSameBytes) {
  const auto run = [&](const std::filesystem::path& to) {
    PlayFlat(*tone);
    engine.System<platform::SoundSystem>().SetOutput(std::make_unique<platform::SoundFileOutput>(to, kRate));
    Frames(8, kFrame);
    engine.System<platform::SoundSystem>().SetOutput(nullptr);
  };
  run(folder / "first.wav");
  // Read after the first file is closed, so the wait below is sure to end in a later second than
  // that writing.
  const std::time_t firstWritten = std::time(nullptr);
  while (std::time(nullptr) == firstWritten) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  run(folder / "second.wav");

  const std::string first = BytesOf(folder / "first.wav");
  // Also keeps two unreadable files, both read as empty, from passing as equal: 8 x 750 x 2 x 4 =
  // 48000 bytes of samples, plus a header.
  ASSERT_GT(first.size(), 8 * kFrameSamples * 2 * sizeof(float)) << "eight frames of stereo float samples";
  // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content.
  EXPECT_TRUE(first == BytesOf(folder / "second.wav")) << "the files differ";
}

TEST_F(SoundFileOutputTest, AFileThatCannotBeWrittenIsRefusedByName) {
  // The folder in between is never created, so opening the file has to fail.
  const std::filesystem::path nowhere = folder / "missing" / "mix.wav";
  try {
    platform::SoundFileOutput output(nowhere);
    ADD_FAILURE() << "no refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Sound cannot be written to " + nowhere.string()));
  }
}

}  // namespace
