/*
 * Plays the demo in a process of its own with its mix written to a WAV file, then lines the
 * samples up with the frame numbers in the printed trace. Because a frame is a fixed number of
 * samples, an event traced at some frame can be looked up in the sound at that very place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

namespace {

constexpr std::size_t kFrameSamples = 800;  // 48000 Hz at the default 1/60 s a frame

// The frame of the first trace line that gives `event`, or -1.
long long TracedFrame(const GameRun& run, const std::string& event) {
  static const std::string prefix = "trace: frame ";
  const std::string suffix = ": " + event;
  for (const std::string& text : run.lines) {
    // The size check leaves room for at least one character between prefix and suffix, so the
    // subtraction below cannot wrap around.
    if (text.rfind(prefix, 0) != 0 || text.size() <= prefix.size() + suffix.size()) continue;
    if (text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string number = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    // For "trace: frame 12: picked up key" the middle is "12". A longer event that merely ends in
    // the same words leaves something like "12: other", which is passed over.
    if (number.find_first_not_of("0123456789") == std::string::npos) return std::stoll(number);
  }
  return -1;
}

double FrameLevel(const WavSamples& wav, long long frame) {
  // Frames count from 1: frame 1 starts at sample 0, frame 3 at 1600. A frame below 1 would wrap
  // around in the cast.
  const auto start = static_cast<std::size_t>(frame - 1) * kFrameSamples;
  return Rms(wav.channels[0], start, start + kFrameSamples);
}

TEST(GameSoundFile, TheDemosMixHasAFramesWorthPerFrameAndThePickUpSoundStartsAtTheTracedFrame) {
  const TempFolder folder;
  const std::filesystem::path file = folder / "demo.wav";
  // A fixed seed keeps the footsteps' random pitches, and so where their sounds end, the same
  // from run to run: the walk's last step has died away before the pick-up.
  const GameRun run = RunGame("--language en --seed 1 --sound-file '" + file.string() + "'",
                              "GAME_SOURCE_DIR='" + std::string(GAME_SOURCE_DIR) + "'");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, ::testing::Not(::testing::Contains(kNullSoundLine))) << "the file takes the device's place";
  const long long pickedUp = TracedFrame(run, "picked up key");
  // Leaves five whole frames before the pick-up for the silence check below.
  ASSERT_GT(pickedUp, 5);

  const WavSamples wav = ReadWav(file);
  ASSERT_EQ(wav.sampleRate, 48000);
  const std::string& last = run.lines.back();
  ASSERT_THAT(last, ::testing::StartsWith("trace: ran ")) << "the run's last line counts its frames";
  // The prefix "trace: ran " is 11 characters long, and stoull stops reading after the digits that
  // follow it.
  EXPECT_EQ(wav.channels[0].size(), std::stoull(last.substr(11)) * kFrameSamples);

  for (long long frame = pickedUp - 5; frame < pickedUp; ++frame) EXPECT_LT(FrameLevel(wav, frame), 1e-4) << frame;
  EXPECT_GT(FrameLevel(wav, pickedUp), 0.05) << "the pick-up sound opens the frame of the pick-up";
}

TEST(GameSoundFile, AFileThatCannotBeWrittenStopsTheRunWithOneMessage) {
  const TempFolder folder;
  // The folder "missing" is never created, so the file cannot be opened.
  const std::string nowhere = (folder / "missing" / "demo.wav").string();
  const GameRun run = RunGame("--frames 3 --sound-file '" + nowhere + "'",
                              "GAME_SOURCE_DIR='" + std::string(GAME_SOURCE_DIR) + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.lines, ::testing::Contains(::testing::StartsWith("game: Sound cannot be written to " + nowhere)));
}

}  // namespace
