/*
 * Writes small sound files into a temporary folder and loads them back, checking the clip's
 * length, rate and samples, or the error line left when nothing can be loaded. Files that must
 * hold exact float values are written here through libsndfile, so that a NaN or an infinity
 * reaches the loader unchanged. A refusal has two halves, a null clip and one line in the log, so
 * the tests that expect one clear the log before they load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sndfile.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using platform::SoundClip;

namespace {

TEST(SoundClip, LoadsAnAudioFileWithItsLengthSampleCountAndRate) {
  TempFolder folder;
  const auto file = folder / "Scream.wav";
  WriteWav(file, 22050, 11025);
  const auto clip = SoundClip::Load(file);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Scream");
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->SampleCount(), 11025);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  ASSERT_EQ(clip->Samples().size(), 22050u);
  // Samples are interleaved, so frame 5000 sits at index 10000 for the first channel and 10001 for
  // the second; the ramp in the file gives 5000 / 11025, about 0.4535, and its negative beside it.
  EXPECT_NEAR(clip->Samples()[2 * 5000], 5000.0f / 11025.0f, 1e-4f);
  EXPECT_NEAR(clip->Samples()[2 * 5000 + 1], -5000.0f / 11025.0f, 1e-4f);
}

TEST(SoundClip, AFileThatIsMissingOrNotSoundGivesNothingAndAnErrorLine) {
  // The log is shared by the whole program, so lines left by earlier tests would spoil the count
  // below.
  platform::Log::Clear();
  TempFolder folder;
  std::ofstream(folder / "notes.wav") << "these are not samples";
  EXPECT_EQ(SoundClip::Load(folder / "missing.wav"), nullptr);
  EXPECT_EQ(SoundClip::Load(folder / "notes.wav"), nullptr);
  ASSERT_EQ(platform::Log::Lines().size(), 2u);
  EXPECT_THAT(platform::Log::Lines()[0].text, ::testing::StartsWith("Sound clip " + (folder / "missing.wav").string() + " cannot be read: "));
  EXPECT_THAT(platform::Log::Lines()[1].text, ::testing::StartsWith("Sound clip " + (folder / "notes.wav").string() + " cannot be read: "));
}

// A one-channel 32-bit float WAV file at 8000 Hz, holding the samples bit for bit.
void WriteFloatWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  // A failed ASSERT leaves this helper alone; the calling test still goes on to its own checks.
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(samples.size());
  ASSERT_EQ(sf_writef_float(sound, samples.data(), frames), frames);
  // Closing completes the file, which the callers load right after this returns.
  sf_close(sound);
}

struct PoisonCase {
  const char* name;
  float sample;
};

class PoisonedClips : public ::testing::TestWithParam<PoisonCase> {};

// A float file carries any bit pattern; one bad sample in the middle of quiet ones is enough.
TEST_P(PoisonedClips, AFloatFileHoldingANonFiniteSampleGivesNothingAndAnErrorLineNamingIt) {
  platform::Log::Clear();
  TempFolder folder;
  const auto file = folder / "Hiss.wav";
  // 800 samples at 8000 Hz make a tenth of a second, and the bad one has 400 quiet ones before it.
  std::vector<float> samples(800, 0.25f);
  samples[400] = GetParam().sample;
  WriteFloatWav(file, samples);

  EXPECT_EQ(SoundClip::Load(file), nullptr);
  ASSERT_EQ(platform::Log::Lines().size(), 1u);
  EXPECT_EQ(platform::Log::Lines()[0].text, "Sound clip " + file.string() + " cannot be read: a sample is not a finite number");
}

INSTANTIATE_TEST_SUITE_P(SoundClip, PoisonedClips,
                         ::testing::Values(PoisonCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                                           PoisonCase{"PositiveInfinity", std::numeric_limits<float>::infinity()},
                                           PoisonCase{"NegativeInfinity", -std::numeric_limits<float>::infinity()}),
                         [](const ::testing::TestParamInfo<PoisonCase>& row) { return std::string(row.param.name); });

TEST(SoundClip, AFloatFileAtFullScaleLoadsAsItIs) {
  TempFolder folder;
  const auto file = folder / "Loud.wav";
  const std::vector<float> samples = {1.0f, -1.0f, 0.0f, 0.5f};
  WriteFloatWav(file, samples);

  const auto clip = SoundClip::Load(file);
  ASSERT_NE(clip, nullptr);
  // Compared exactly: the float format needs no rounding, and both 1 and -1 must come back
  // unscaled.
  EXPECT_EQ(clip->Samples(), samples);
}

TEST(SoundClip, AClipMadeInCodeIsAsLongAsItsSamples) {
  // The count is per channel: 72000 / 48000 = 1.5 s, while two channels store 144000 values.
  const auto clip = SoundClip::Silent("Step", 48000, 72000, 2);
  EXPECT_EQ(clip->SampleCount(), 72000);
  EXPECT_EQ(clip->Samples().size(), 144000u);
  EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
}

}  // namespace
