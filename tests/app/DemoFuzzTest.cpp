#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TextFile.h"
#include "support/SettingsScope.h"

namespace {

using Json = nlohmann::ordered_json;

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

// Changes one thing of a document: mostly its structure (a value swapped for another of the
// document, so ids point elsewhere and lists may hold themselves; a member or element dropped or
// doubled; extreme numbers; deep nesting; long strings), sometimes its bytes.
class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  std::string Mutate(const std::string& text) {
    if (Chance(5)) return MutateBytes(text);
    Json document = Json::parse(text);
    const int changes = 1 + Below(3);
    for (int i = 0; i < changes; ++i) {
      std::vector<Json*> nodes;  // gathered anew: a change may move the values it holds
      Collect(document, nodes);
      MutateNode(*nodes[static_cast<std::size_t>(Below(static_cast<int>(nodes.size())))], nodes);
    }
    return document.dump(2);
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int oneIn) { return Below(oneIn) == 0; }

  static void Collect(Json& node, std::vector<Json*>& out) {
    out.push_back(&node);
    if (node.is_structured()) {
      for (Json& child : node) Collect(child, out);
    }
  }

  Json Extreme() {
    static const std::vector<Json> values = {Json(1e39),  Json(-1e39), Json(9223372036854775808ull), Json(-1),
                                             Json(0),     Json(1e-45), Json(2147483648ll),            Json(nullptr),
                                             Json(true),  Json(""),    Json(std::string(5000, 'x')),  Json::array(),
                                             Json::object()};
    return values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
  }

  static Json Deep(int levels) {
    Json value = 1;
    for (int i = 0; i < levels; ++i) value = Json::array({value});
    return value;
  }

  void MutateNode(Json& node, const std::vector<Json*>& nodes) {
    switch (Below(6)) {
      case 0: {  // another value of the document, copied (not a structured one, which may hold this node)
        const Json other = *nodes[static_cast<std::size_t>(Below(static_cast<int>(nodes.size())))];
        if (!other.is_structured()) node = other;
        break;
      }
      case 1:
        node = Extreme();
        break;
      case 2:
        if (node.is_array() && !node.empty()) {
          node.erase(static_cast<std::size_t>(Below(static_cast<int>(node.size()))));
        } else if (node.is_object() && !node.empty()) {
          node.erase(std::next(node.begin(), Below(static_cast<int>(node.size()))).key());
        }
        break;
      case 3:
        if (node.is_array() && !node.empty()) {
          const Json doubled = node[static_cast<std::size_t>(Below(static_cast<int>(node.size())))];
          node.push_back(doubled);
        }
        break;
      case 4:
        node = Deep(Chance(2) ? 100 : 300);
        break;
      default:
        if (node.is_number_integer()) node = node.get<long long>() + (Chance(2) ? 1 : -1);
        break;
    }
  }

  std::string MutateBytes(std::string text) {
    const auto at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
    switch (Below(3)) {
      case 0:
        text[at] = static_cast<char>(32 + Below(95));
        break;
      case 1:
        text.erase(at, static_cast<std::size_t>(1 + Below(40)));
        break;
      default:
        text.insert(at, text.substr(at, static_cast<std::size_t>(1 + Below(200))));
        break;
    }
    return text;
  }

  std::mt19937 random_;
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
    const std::string mutated = Mutator(seed).Mutate(level);
    EXPECT_EQ(Outcome(mutated, timeline, kLevel, levels), "") << "level mutation " << seed;
    platform::Log::Clear();
  }
  for (unsigned seed = 1; seed <= kMutationsOfEach; ++seed) {
    watchdog.Begin("timeline mutation " + std::to_string(seed));
    const std::string mutated = Mutator(seed).Mutate(timeline);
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
