#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RunWindow.h"
#include "TraceWatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameClock.h"
#include "platform/device/GameOutput.h"

// What one run of the game is asked to do, as the command line gives it.
struct GameOptions {
  // A .scene file under the Assets folder of a project (the folder holding Assets/ becomes the
  // project folder). Empty: the first scene of the project folder's build list, or an empty scene
  // without one.
  std::string level;
  // An input timeline file. Empty: the one the level names, if any.
  std::string input;
  float frameTime = 1.0f / 60.0f;
  // Empty: until the input timeline's last frame, or kDefaultFrames without one; in a window,
  // until its last screenshot, or until it is closed without any.
  std::optional<long long> frames;
  // A locale name ("en", "ru", "pt_BR"); empty: the environment's.
  std::string language;
  // A JSON file of the online services' addresses and keys (platform::ServiceSettings); empty:
  // the services point at nothing.
  std::string services;
  bool editor = false;
  bool mobile = false;
  std::optional<std::uint32_t> seed;
  // A wave file that receives the run's mix in place of the sound device. Empty: the device.
  std::string soundFile;
  // Played in a window (live input; a timeline only when `input` names one) instead of headless.
  bool window = false;
  RunWindow::Size windowSize;
  struct Screenshot {
    long long frame = 0;
    std::string file;
  };
  std::vector<Screenshot> screenshots;

  static constexpr long long kDefaultFrames = 10;
};

// One run: the project's build list and the level, the input timeline, frames at the clock's
// pace, and the engine log and a short trace on the output. In a window the frames are drawn and
// live input joins the timeline's; the run ends when the window is closed (or at --frames).
class Game {
 public:
  // Sets up the run. Throws platform::LoadError or std::runtime_error, before any frame, for a
  // level, build list or input file that it refuses.
  Game(const GameOptions& options, platform::FrameClock& clock, platform::GameOutput& output);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Runs the frames; the number run.
  long long Run();
  // Whether a screenshot asked for could not be written.
  bool ScreenshotFailed() const { return window_ && window_->ScreenshotFailed(); }

 private:
  void ApplySettings() const;
  void WarnOfUnknownLanguage() const;
  long long FramesToRun() const;
  void LoadLevel();
  std::string ChooseInput();
  void TraceSettings();
  void TraceKeys();
  void TraceLine(const std::string& line);
  void OpenSoundOutput();

  // Sends the engine log to the output while it lives; made first, so it outlives the engine.
  class LogRoute {
   public:
    explicit LogRoute(platform::GameOutput& output);
    ~LogRoute();
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;
  };

  GameOptions options_;
  platform::FrameClock& clock_;
  platform::GameOutput& output_;
  LogRoute logRoute_;
  platform::Engine engine_;
  // Ended before the engine: the level's teardown after the last frame tells nothing.
  TraceWatcher traceWatcher_;
  std::unique_ptr<RunWindow> window_;
  std::filesystem::path projectFolder_;
  std::string levelPath_;  // the level's project path ("Assets/_Scenes/Demo.scene")
  std::string inputFile_;  // as given, or the level's project path of it
  long long timelineFrames_ = 0;
  // The lines of the setup (the level's load) wait for the run's settings line.
  std::vector<std::string> setupLines_;
  bool running_ = false;
};
