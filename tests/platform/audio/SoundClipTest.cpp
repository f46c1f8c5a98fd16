/*
 * Checks SoundClip both ways it comes about here: loaded from a file, where a failure gives a null
 * clip and a log line, and made in code. Sample counts are per channel, while the sample data
 * interleaves the channels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using platform::SoundClip;

namespace {

TEST(SoundClip, LoadsAnAudioFileWithItsLengthSampleCountAndRate) {
  TempFolder folder;
  const auto file = folder / "Scream.wav";
  // 11025 samples at 22050 Hz last 0.5 s.
  WriteWav(file, 22050, 11025);
  const auto clip = SoundClip::Load(file);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Scream");
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->SampleCount(), 11025);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  // 11025 samples x 2 channels; that this equals the sample rate is chance.
  ASSERT_EQ(clip->Samples().size(), 22050u);
  // Sample 5000 of the left channel is at index 10000 and the right one follows it. The opposite
  // signs would show swapped channels.
  EXPECT_NEAR(clip->Samples()[2 * 5000], 5000.0f / 11025.0f, 1e-4f);
  EXPECT_NEAR(clip->Samples()[2 * 5000 + 1], -5000.0f / 11025.0f, 1e-4f);
}

TEST(SoundClip, AFileThatIsMissingOrNotSoundGivesNothingAndAnErrorLine) {
  // The log is shared, so earlier lines must go before the two errors are counted.
  platform::Log::Clear();
  TempFolder folder;
  std::ofstream(folder / "notes.wav") << "these are not samples";
  EXPECT_EQ(SoundClip::Load(folder / "missing.wav"), nullptr);
  EXPECT_EQ(SoundClip::Load(folder / "notes.wav"), nullptr);
  ASSERT_EQ(platform::Log::Lines().size(), 2u);
  EXPECT_THAT(platform::Log::Lines()[0].text, ::testing::StartsWith("Sound clip " + (folder / "missing.wav").string() + " cannot be read: "));
  EXPECT_THAT(platform::Log::Lines()[1].text, ::testing::StartsWith("Sound clip " + (folder / "notes.wav").string() + " cannot be read: "));
}

TEST(SoundClip, AClipMadeInCodeIsAsLongAsItsSamples) {
  const auto clip = SoundClip::Silent("Step", 48000, 72000, 2);
  // 72000 samples at 48000 Hz last 1.5 s, and two channels double the stored values to 144000.
  EXPECT_EQ(clip->SampleCount(), 72000);
  EXPECT_EQ(clip->Samples().size(), 144000u);
  EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
}

}  // namespace
