/*
 * Measures what the volume controls do to actual sound rather than to mixer parameters. A looping
 * tone is played through the voice or sound group into a WAV file, one volume is changed halfway,
 * and the loudness after the change is divided by the loudness before it. Frame length and sample
 * rate are matched, so that frame numbers translate directly into sample positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Audio/AudioManager.h"
#include "platform/audio/SoundFileOutput.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using platform::Engine;
using platform::SoundSource;

namespace {

// A power of two is exact in binary, so adding up frames brings no rounding error and the sample
// positions stay aligned.
constexpr float kFrame = 1.0f / 64.0f;  // 750 samples at 48000 Hz
// Follows from kFrame and the sample rate, 48000 / 64; change them together or the measured
// windows slip.
constexpr std::size_t kFrameSamples = 750;

enum class Control { Voice, Sound };

struct ControlCase {
  const char* name;
  Control control;
  float volume;
  AudioGroupName sourceGroup;
  // An amplitude ratio, 10 to the power of decibels / 20: volume 0.5 is -40 dB and gives 0.01,
  // 0.25 is -60 dB and gives 0.001.
  double level;  // after the call, relative to before it
};

class VolumeControlsHeard : public EngineTest, public ::testing::WithParamInterface<ControlCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    settings.Settings().persistentDataFolder = folder.Path();
    // Starting at 0 dB means a gain of 1, so the first half of the recording is the unchanged
    // reference.
    for (const char* parameter : {"MasterVolume", "VoiceVolume", "SoundVolume"}) mixer.ExposeParameter(parameter, 0.0f);
    master.FollowParameter("MasterVolume");
    // Both groups pass through the master, whose parameter stays at 0 dB and so adds no change of
    // its own.
    for (platform::MixerGroup* group : {&voice, &sound}) group->SetParent(&master);
    voice.FollowParameter("VoiceVolume");
    sound.FollowParameter("SoundVolume");
  }

  // Frames count from 1 and the last one is included: frames 3 to 10 cover samples 1500 up to
  // 7500, and 12 to 20 cover 8250 up to 15000.
  double Level(const WavSamples& wav, int firstFrame, int lastFrame) const {
    return Rms(wav.channels[0], static_cast<std::size_t>(firstFrame - 1) * kFrameSamples,
               static_cast<std::size_t>(lastFrame) * kFrameSamples);
  }

  SettingsScope settings;
  TempFolder folder;
  platform::SoundMixer mixer{"Mixer"};
  platform::MixerGroup& master = mixer.AddGroup("Master");
  platform::MixerGroup& voice = mixer.AddGroup("Voice");
  platform::MixerGroup& sound = mixer.AddGroup("Sound");
  std::unique_ptr<platform::SoundClip> tone = ToneClip("Tone", 0.5f, 1.0f);
};

// The controls map 0..1 linearly onto -80..0 dB: 0.75 is -20 dB, 0.5 is -40 dB, 0.25 is -60 dB.
TEST_P(VolumeControlsHeard, ChangeTheLevelOfTheirOwnGroupByTheDecibelsTheySet) {
  const ControlCase& c = GetParam();
  AudioManager* manager = nullptr;
  SoundSource* source = nullptr;
  Build([&](Engine& e) {
    manager = &e.CreateObject("Audio").AddComponent<AudioManager>();
    SetField(*manager, "_audioMixer", &mixer);
    SetField(*manager, "_voiceGroup", &voice);
    SetField(*manager, "_soundGroup", &sound);
    source = &e.CreateObject("Speaker").AddComponent<SoundSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->SetOutputGroup(c.sourceGroup == AudioGroupName::Voice ? &voice : &sound);
  });
  const std::filesystem::path file = folder / "mix.wav";
  // Set before Play, so the recording's first frame is the first frame counted by the test.
  engine.System<platform::SoundSystem>().SetOutput(std::make_unique<platform::SoundFileOutput>(file));
  source->Play();
  Frames(10, kFrame);
  if (c.control == Control::Voice) {
    manager->SetVoiceVolume(c.volume);
  } else {
    manager->SetSoundVolume(c.volume);
  }
  Frames(10, kFrame);
  // Takes the file output away from the sound system before the file is read back.
  engine.System<platform::SoundSystem>().SetOutput(nullptr);

  const WavSamples wav = ReadWav(file);
  // The first two frames and frame 11, the first after the change, are left out, so a short
  // transition at either point does not affect the result.
  const double before = Level(wav, 3, 10);
  // Rules out a silent recording, which would make the ratio below meaningless.
  ASSERT_GT(before, 0.1);
  // Allows 2 percent of the expected level plus a tiny constant: for 0.01 that is roughly 0.0098
  // to 0.0102.
  EXPECT_NEAR(Level(wav, 12, 20) / before, c.level, c.level * 0.02 + 1e-6);
}

// The last two rows pair a control with the other group and expect a ratio of 1, so a control that
// reached both groups would fail there. Volume 2 also expects 1, since it is limited to 0 dB.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, VolumeControlsHeard,
    ::testing::Values(ControlCase{"SoundHalfOnASound", Control::Sound, 0.5f, AudioGroupName::Sound, 0.01},
                      ControlCase{"SoundQuarterOnASound", Control::Sound, 0.25f, AudioGroupName::Sound, 0.001},
                      ControlCase{"SoundFullOnASound", Control::Sound, 1.0f, AudioGroupName::Sound, 1.0},
                      ControlCase{"SoundAboveOneOnASound", Control::Sound, 2.0f, AudioGroupName::Sound, 1.0},
                      ControlCase{"VoiceThreeQuartersOnAVoice", Control::Voice, 0.75f, AudioGroupName::Voice, 0.1},
                      ControlCase{"VoiceHalfOnASound", Control::Voice, 0.5f, AudioGroupName::Sound, 1.0},
                      ControlCase{"SoundHalfOnAVoice", Control::Sound, 0.5f, AudioGroupName::Voice, 1.0}),
    [](const ::testing::TestParamInfo<ControlCase>& row) { return std::string(row.param.name); });

}  // namespace
