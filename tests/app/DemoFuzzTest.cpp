#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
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
#include "support/SettingsScope.h"

namespace {

const std::string kLevel = "Assets/_Scenes/Demo.scene";
const std::string kTimeline = "Assets/Input/Demo.json";
constexpr int kMutationsOfEach = 150;
constexpr int kFramesPerRun = 240;  // past the start click and the first walk
// Far above what one mutated run takes, even under the sanitizers: only a hang comes near it.
constexpr std::chrono::seconds kTimeLimit{30};

std::string ProjectText(const std::string& path) {
  return platform::TextFile::Read(std::string(GAME_SOURCE_DIR) + "/" + path).value();
}

// Ends the process, naming the case, when one case runs past the time limit.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void Begin(std::string what) {
    std::lock_guard lock(mutex_);
    current_ = std::move(what);
    ++generation_;
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      const long long seen = generation_;
      if (!changed_.wait_for(lock, kTimeLimit, [&] { return done_ || generation_ != seen; })) {
        std::fprintf(stderr, "%s ran past the time limit\n", current_.c_str());
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string current_ = "setting up";
  long long generation_ = 0;
  bool done_ = false;
  std::thread thread_;
};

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
};

// What went wrong with one case, or "" when it played or was refused naming its file.
std::string Outcome(const std::string& levelText, const std::string& timelineText, const std::string& mutated,
                    Tally& tally) {
  try {
    Play(levelText, timelineText);
    ++tally.played;
  } catch (const std::runtime_error& e) {  // LoadError among them
    ++tally.refused;
    if (!std::string(e.what()).starts_with(mutated + ": ")) return std::string("refusal without the file: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("unexpected exception: ") + e.what();
  }
  return {};
}

// A few hundred seeded mutations of the demo level and of its timeline: each is refused with a
// message that names its file, or plays without a crash (the sanitizer run checks memory) and
// within the time limit.
TEST(DemoFuzz, MutatedLevelsAndTimelinesAreRefusedNamingTheirFileOrPlayWithoutCrashOrHang) {
  SettingsScope settings;
  settings.Settings().projectFolder = GAME_SOURCE_DIR;
  settings.Settings().language = "en";
  platform::Log::SetSink([](const platform::LogLine&) {});  // thousands of error lines, by design
  const std::string level = ProjectText(kLevel);
  const std::string timeline = ProjectText(kTimeline);
  Watchdog watchdog;
  Tally levels;
  Tally timelines;
  for (unsigned seed = 1; seed <= kMutationsOfEach; ++seed) {
    watchdog.Begin("level mutation " + std::to_string(seed));
    const std::string mutated = FuzzMutator(seed).Mutate(level);
    EXPECT_EQ(Outcome(mutated, timeline, kLevel, levels), "") << "level mutation " << seed;
    platform::Log::Clear();
  }
  for (unsigned seed = 1; seed <= kMutationsOfEach; ++seed) {
    watchdog.Begin("timeline mutation " + std::to_string(seed));
    const std::string mutated = FuzzMutator(seed).Mutate(timeline);
    EXPECT_EQ(Outcome(level, mutated, kTimeline, timelines), "") << "timeline mutation " << seed;
    platform::Log::Clear();
  }
  platform::Log::SetSink(nullptr);
  // Both roads are taken, so neither half of the check is empty.
  EXPECT_GT(levels.played, 0);
  EXPECT_GT(levels.refused, 0);
  EXPECT_GT(timelines.played, 0);
  EXPECT_GT(timelines.refused, 0);
}

}  // namespace
