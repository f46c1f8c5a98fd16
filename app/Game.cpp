/*
 * Sets up one run of the engine from the command-line options and steps it frame by frame. The
 * constructor settles the project folder, settings, window, level and input in that order, because
 * each step reads what earlier ones stored; Run then fixes the frame count and loops. Trace lines
 * raised during setup are held back until Run has written its settings line, and engine log lines
 * go straight to the output through the route made first.
 */
#include "Game.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/OpenAlOutput.h"
#include "platform/audio/SoundFileOutput.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/Key.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/SceneFile.h"
#include "platform/services/ServiceSettings.h"

namespace {

// Reports the input phase once the input has been collected (its place follows every engine
// system), before any click or per-frame hook acts on it.
class InputWatch final : public platform::EngineSystem {
 public:
  static constexpr platform::SystemPlace kPlace = platform::SystemPlace::FrontEnd;

  explicit InputWatch(platform::Engine&) {}
  void OnPhase(platform::EnginePhase phase) override {
    if (phase == platform::EnginePhase::Input && onInput) onInput();
  }
  // Empty until the Game constructor sets it, hence the test before the call.
  std::function<void()> onInput;
};

struct ProjectFile {
  std::filesystem::path project;
  std::string path;  // from Assets/ on
};

// "<project>/Assets/_Scenes/Demo.scene" as the project folder and "Assets/_Scenes/Demo.scene".
ProjectFile Locate(const std::string& level) {
  // Made absolute first, so a relative path also shows the folders above the working directory,
  // and normalised so that no ".." is left among the parts compared below.
  const std::filesystem::path file = std::filesystem::absolute(level).lexically_normal();
  if (file.extension() != ".scene") throw std::runtime_error(level + ": a level is a .scene file");
  if (std::filesystem::is_directory(file)) throw std::runtime_error(level + ": a folder, not a level file");
  if (!std::filesystem::is_regular_file(file)) throw std::runtime_error(level + ": no such file");
  const std::vector<std::filesystem::path> parts(file.begin(), file.end());
  // Starts at the folder holding the file and walks up, so the innermost Assets wins:
  // /a/Assets/b/Assets/x.scene gives project /a/Assets/b and path Assets/x.scene.
  for (std::size_t i = parts.size() - 1; i-- > 0;) {
    if (parts[i] != "Assets") continue;
    ProjectFile found;
    for (std::size_t j = 0; j < i; ++j) found.project /= parts[j];
    std::filesystem::path inside;
    for (std::size_t j = i; j < parts.size(); ++j) inside /= parts[j];
    // Forward slashes on every platform, the form project paths have here.
    found.path = inside.generic_string();
    return found;
  }
  throw std::runtime_error(level + ": a level lies under the Assets folder of a project");
}

}  // namespace

Game::LogRoute::LogRoute(platform::GameOutput& output) {
  // The sink keeps a reference to the output, so the output must outlive this route; the
  // destructor removes the sink.
  platform::Log::SetSink([&output](const platform::LogLine& line) { output.Log(line); });
}

Game::LogRoute::~LogRoute() { platform::Log::SetSink(nullptr); }

Game::Game(const GameOptions& options, platform::FrameClock& clock, platform::GameOutput& output)
    : options_(options),
      clock_(clock),
      output_(output),
      logRoute_(output),
      traceWatcher_(engine_, [this](const std::string& line) { TraceLine(line); }) {
  if (!options_.level.empty()) {
    ProjectFile level = Locate(options_.level);
    projectFolder_ = std::move(level.project);
    levelPath_ = std::move(level.path);
  }
  // Must precede the level load, so that the project folder, language and seed are in place when
  // the level's creation code runs.
  ApplySettings();
  WarnOfUnknownLanguage();
  if (options_.window) window_ = RunWindow::Open(engine_, options_);
  engine_.System<InputWatch>().onInput = [this] { TraceKeys(); };
  LoadLevel();
  // Follows LoadLevel, which may fill levelPath_ from the build list, and the opening of the
  // window, since ChooseInput tests both.
  inputFile_ = ChooseInput();
  if (!inputFile_.empty()) {
    // A timeline named in the options is used as given, while the level's own is a project path
    // and is joined to the project root.
    const std::string file = options_.input.empty() ? (platform::ProjectFolder::Root() / inputFile_).string() : inputFile_;
    if (std::filesystem::is_directory(file)) throw std::runtime_error(file + ": a folder, not an input timeline file");
    auto timeline = platform::InputTimeline::Load(file);
    // Read before the move below, which leaves the pointer null.
    timelineFrames_ = timeline->LastFrame();
    engine_.System<platform::Input>().SetSource(std::move(timeline));
  }
}

void Game::ApplySettings() const {
  platform::AppSettings& settings = platform::AppSettings::Current();
  if (!projectFolder_.empty()) settings.projectFolder = projectFolder_;
  settings.language = options_.language;
  settings.editor = options_.editor;
  settings.mobile = options_.mobile;
  // Assigned even without a services file, so settings left by an earlier run in the same process
  // are replaced by defaults.
  platform::ServiceSettings::Current() =
      options_.services.empty() ? platform::ServiceSettings{} : platform::ServiceSettings::Load(options_.services);
  if (options_.seed) platform::Random::Seed(*options_.seed);
}

// A language the game has no texts for plays in English.
void Game::WarnOfUnknownLanguage() const {
  const platform::Locale locale = platform::Device::SystemLocale();
  // An undetermined language counts only if one was asked for; an environment that names none
  // gives no message.
  const bool unknown = locale.language == platform::DeviceLanguage::Other ||
                       (!options_.language.empty() && locale.language == platform::DeviceLanguage::Undetermined);
  if (!unknown) return;
  const std::string name = locale.name.empty() ? options_.language : locale.name;
  platform::Log::Info(fmt::format("The language '{}' is not one the game has texts for: it plays in English.", name));
}

// Without a level given, the build's first scene, as a built game starts.
void Game::LoadLevel() {
  // The build list is optional. It is registered before the given level is added, and its first
  // scene is the one taken when no level is given.
  if (std::filesystem::is_regular_file(platform::ProjectFolder::Root() / platform::BuildList::kPath)) {
    platform::BuildList::Register(engine_);
  }
  if (levelPath_.empty()) {
    // Leaves levelPath_ empty, which Run takes as the sign to build an empty scene.
    if (engine_.SceneCount() == 0) return;
    levelPath_ = engine_.ScenePath(0);
  }
  engine_.LoadSceneNow(platform::BuildList::Add(engine_, levelPath_));
}

// A window plays live unless told to play a timeline.
std::string Game::ChooseInput() {
  // Returns the option in all three cases: it is the file asked for, or empty when there is no
  // level to ask or the window plays live.
  if (!options_.input.empty() || levelPath_.empty() || window_) return options_.input;
  return engine_.System<platform::AssetStore>().Load<platform::SceneFile>(levelPath_).DefaultInput();
}

// -1: until the window is closed.
long long Game::FramesToRun() const {
  // An explicit count wins over everything else, window included.
  if (options_.frames) return *options_.frames;
  if (window_ && options_.screenshots.empty()) return -1;
  if (window_) {
    long long last = 0;
    // The order of the screenshots does not matter: shots at frames 120 and 30 give 120.
    for (const GameOptions::Screenshot& shot : options_.screenshots) last = std::max(last, shot.frame);
    return last;
  }
  // A timeline whose last frame is 240 runs 240 frames; without one, or with a last frame of 0,
  // the default of 10 applies.
  return timelineFrames_ > 0 ? timelineFrames_ : GameOptions::kDefaultFrames;
}

long long Game::Run() {
  const long long frames = FramesToRun();
  TraceSettings();
  // Set after the settings line and before the held lines are written, so TraceLine sends anything
  // new directly to the output.
  running_ = true;
  for (const std::string& line : setupLines_) output_.Trace(line);
  setupLines_.clear();
  if (levelPath_.empty()) {
    output_.Trace(fmt::format("no level given and no build list: the engine runs an empty scene for {} frames", frames));
    engine_.BuildScene([](platform::Engine&) {});
  }
  if (!inputFile_.empty()) output_.Trace(fmt::format("input {}, last frame {}", inputFile_, timelineFrames_));
  OpenSoundOutput();
  long long i = 0;
  // A negative count never ends the loop by itself; only a close request does. i counts completed
  // steps, so a close seen before the fourth step returns 3.
  for (; frames < 0 || i < frames; ++i) {
    if (window_) {
      window_->PumpEvents();
      if (window_->CloseRequested()) break;
    }
    engine_.Step(clock_.NextFrameTime());
  }
  output_.Trace(fmt::format("ran {} frames: {:.3f} s of real time, {:.3f} s of scaled time", i,
                            engine_.RealTimeSinceStart(), engine_.ScaledTimeSinceStart()));
  return i;
}

void Game::OpenSoundOutput() {
  platform::SoundSystem& sound = engine_.System<platform::SoundSystem>();
  if (options_.soundFile.empty()) {
    sound.SetOutput(platform::OpenAlOutput::OpenDevice());
  } else {
    sound.SetOutput(std::make_unique<platform::SoundFileOutput>(options_.soundFile));
  }
}

void Game::TraceSettings() {
  const platform::Locale locale = platform::Device::SystemLocale();
  // The frame time printed is the option's value, not one measured from the clock.
  output_.Trace(fmt::format("run as {}{}, language {}, seed {}, {} s per frame", options_.editor ? "editor" : "device",
                            options_.mobile ? " on a mobile platform" : "",
                            locale.name.empty() ? "undetermined" : locale.name,
                            options_.seed ? std::to_string(*options_.seed) : "none", options_.frameTime));
}

void Game::TraceLine(const std::string& line) {
  // Keeps the order of the output: lines from the level's load wait in setupLines_, and Run writes
  // them in the order they came.
  if (running_) {
    output_.Trace(line);
  } else {
    setupLines_.push_back(line);
  }
}

void Game::TraceKeys() {
  const platform::Input& input = engine_.System<platform::Input>();
  std::string down, up;
  // Scans every key and gathers the names, so a frame gives at most one line for keys down and one
  // for keys up, and none when nothing changed.
  for (std::size_t k = 0; k < platform::kKeyCount; ++k) {
    const auto key = static_cast<platform::Key>(k);
    if (input.WentDown(key)) down += (down.empty() ? "" : ", ") + std::string(platform::KeyName(key));
    if (input.Released(key)) up += (up.empty() ? "" : ", ") + std::string(platform::KeyName(key));
  }
  if (!down.empty()) output_.Trace(fmt::format("frame {}: keys down {}", engine_.FrameCount(), down));
  if (!up.empty()) output_.Trace(fmt::format("frame {}: keys up {}", engine_.FrameCount(), up));
}
