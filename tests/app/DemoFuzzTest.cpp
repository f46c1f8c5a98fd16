#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TextFile.h"
#include "support/FuzzMutator.h"
#include "support/LimitedRun.h"
#include "support/SettingsScope.h"

namespace {

const std::string kLevel = "Assets/_Scenes/Demo.scene";
const std::string kTimeline = "Assets/Input/Demo.json";
constexpr int kMutationsOfEach = 150;
constexpr int kFramesPerRun = 240;  // past the start click and the first walk
// Far above what one mutated run takes, even under the sanitizers: only a hang or a blow-up
// comes near them.
constexpr LimitedRun::Limits kLimits{std::chrono::seconds(30), std::size_t{1} << 30};

const std::string kPlayed = "played";
const std::string kRefused = "refused";

std::string ProjectText(const std::string& path) {
  return platform::TextFile::Read(std::string(GAME_SOURCE_DIR) + "/" + path).value();
}

// Plays a level and a timeline headless for a few seconds of game time, as the game does.
void Play(const std::string& levelText, const std::string& timelineText) {
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  store.SetRoot(GAME_SOURCE_DIR);
  const std::unique_ptr<platform::SceneContent> content = platform::SceneReader::Read(levelText, kLevel, store);
  engine.System<platform::Input>().SetSource(platform::InputTimeline::Parse(timelineText, kTimeline));
  engine.BuildScene([&](platform::Engine& e) { content->Build(e); });
  for (int frame = 0; frame < kFramesPerRun; ++frame) engine.Step(1.0f / 60.0f);
  engine.UnloadScene();
}

struct Tally {
  int played = 0;
  int refused = 0;

  void Count(const std::string& report) {
    played += report == kPlayed;
    refused += report == kRefused;
  }
};

// Played, refused naming its file, or what went wrong with one case.
std::string Outcome(const std::string& levelText, const std::string& timelineText, const std::string& mutated) {
  try {
    Play(levelText, timelineText);
    return kPlayed;
  } catch (const std::runtime_error& e) {  // LoadError among them
    if (!std::string(e.what()).starts_with(mutated + ": ")) return std::string("refusal without the file: ") + e.what();
    return kRefused;
  }
}

// Each case runs in a child process of its own under the limits.
bool PlayedOrRefused(const LimitedRun::Outcome& outcome) {
  return outcome.ending == LimitedRun::Ending::Reported && (outcome.report == kPlayed || outcome.report == kRefused);
}

// A few hundred seeded mutations of the demo level and of its timeline: each is refused with a
// message that names its file, or plays without a crash (the sanitizer run checks memory) and
// within the time and memory limits.
TEST(DemoFuzz, MutatedLevelsAndTimelinesAreRefusedNamingTheirFileOrPlayWithoutCrashOrHang) {
  SettingsScope settings;
  settings.Settings().projectFolder = GAME_SOURCE_DIR;
  settings.Settings().language = "en";
  platform::Log::SetSink([](const platform::LogLine&) {});  // thousands of error lines, by design
  const std::string level = ProjectText(kLevel);
  const std::string timeline = ProjectText(kTimeline);
  Tally levels;
  Tally timelines;
  for (unsigned seed = 1; seed <= kMutationsOfEach; ++seed) {
    const std::string mutated = FuzzMutator(seed).Mutate(level);
    const LimitedRun::Outcome outcome = LimitedRun::Run([&] { return Outcome(mutated, timeline, kLevel); }, kLimits);
    levels.Count(outcome.report);
    EXPECT_TRUE(PlayedOrRefused(outcome)) << "level mutation " << seed << ": " << outcome.report;
  }
  for (unsigned seed = 1; seed <= kMutationsOfEach; ++seed) {
    const std::string mutated = FuzzMutator(seed).Mutate(timeline);
    const LimitedRun::Outcome outcome = LimitedRun::Run([&] { return Outcome(level, mutated, kTimeline); }, kLimits);
    timelines.Count(outcome.report);
    EXPECT_TRUE(PlayedOrRefused(outcome)) << "timeline mutation " << seed << ": " << outcome.report;
  }
  platform::Log::SetSink(nullptr);
  // Both roads are taken, so neither half of the check is empty.
  EXPECT_GT(levels.played, 0);
  EXPECT_GT(levels.refused, 0);
  EXPECT_GT(timelines.played, 0);
  EXPECT_GT(timelines.refused, 0);
}

}  // namespace
