// The game executable: runs a level headless (or in a window) and prints the engine log and a
// trace of the run.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "LocalizationImport.h"
#include "RunWindow.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/FixedFrameClock.h"
#include "platform/device/ConsoleOutput.h"

namespace {

// "FRAME:FILE.png" as a screenshot request; an error text for anything else.
std::string ReadScreenshot(const std::string& text, GameOptions::Screenshot& shot) {
  // Splits at the first colon, so "30:out.png" gives frame 30 and "out.png", and later colons
  // belong to the file name. An empty part on either side is refused here.
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return "expected FRAME:FILE.png";
  char* end = nullptr;
  const long long frame = std::strtoll(text.c_str(), &end, 10);
  // The number must end exactly at the colon: for "3x:a.png" parsing stops at index 1 while the
  // colon is at 2, so it is refused.
  if (end != text.c_str() + colon || frame < 1) return "the frame is a whole number from 1";
  shot.frame = frame;
  shot.file = text.substr(colon + 1);
  // The picture is written as PNG whatever the name says.
  if (std::filesystem::path(shot.file).extension() != ".png") return "the file's name ends in .png";
  // Empty text means accepted, which is also how a CLI11 validator reports success.
  return {};
}

// A screenshot's frame within the frames asked for; an error text otherwise.
std::string CheckScreenshotFrames(const GameOptions& options) {
  // Without --frames there is no fixed end to compare with.
  if (!options.frames) return {};
  for (const GameOptions::Screenshot& shot : options.screenshots) {
    // The last frame itself is allowed: with --frames 10, a screenshot of frame 10 passes and one
    // of frame 11 is refused.
    if (shot.frame > *options.frames) {
      return "--screenshot " + std::to_string(shot.frame) + ":" + shot.file + ": the run ends at frame " +
             std::to_string(*options.frames) + " (--frames)";
    }
  }
  return {};
}

// The options of a windowed run; the --window flag.
CLI::Option* AddWindowOptions(CLI::App& app, GameOptions& options, std::vector<std::string>& screenshots) {
  // Kept and returned so that the caller can make this flag and --headless exclude each other.
  CLI::Option* window = app.add_flag(
      "--window", options.window,
      "Play in a window with live keyboard and mouse (a timeline only with --input), until it is closed.");
  app.add_option("--screenshot", screenshots,
                 "FRAME:FILE.png: write the picture of that frame as PNG (repeatable); implies --window. Without "
                 "--frames the run ends after the last screenshot.")
      ->check(CLI::Validator(
          [](std::string& text) {
            // The parsed result is thrown away, since this step only accepts or refuses the text;
            // main reads the accepted texts again into the options.
            GameOptions::Screenshot shot;
            return ReadScreenshot(text, shot);
          },
          "FRAME:FILE.png"));
  app.add_option("--width", options.windowSize.width, "Window width in pixels.")
      ->check(CLI::Range(64, 16384))
      ->capture_default_str();
  app.add_option("--height", options.windowSize.height, "Window height in pixels.")
      ->check(CLI::Range(64, 16384))
      ->capture_default_str();
  app.add_flag("--fullscreen", options.windowSize.fullscreen, "Fill the screen.");
  return window;
}

// Runs the import without creating a Game, so it sets up by itself what the import needs: a log
// sink, the editor setting and the service settings. The result is the import's own exit code, or
// 1 when a standard exception ends it early.
int RunImport(const std::string& sheetId, const std::string& servicesFile) {
  platform::ConsoleOutput output(std::cout);
  platform::Log::SetSink([&output](const platform::LogLine& line) { output.Log(line); });
  int code = 1;
  try {
    // Must come before the import, which returns 2 at once when the device does not count as an
    // editor.
    platform::AppSettings::Current().editor = true;
    // Loaded inside the try block, so an exception from reading the file is reported like a failed
    // import.
    if (!servicesFile.empty()) platform::ServiceSettings::Current() = platform::ServiceSettings::Load(servicesFile);
    code = ImportLocalization(sheetId);
  } catch (const std::exception& e) {
    std::cerr << "game: " << e.what() << '\n';
  }
  // The sink refers to the local `output`, so it has to be removed before that object goes out of
  // scope; success and a caught exception both pass here.
  platform::Log::SetSink(nullptr);
  return code;
}

}  // namespace

// Reads the command line, then does one of three things: prints the task palette, runs the
// localization import, or plays the game. Exit code 0 means success, 1 a run that failed and 2 a
// command line that was refused. Checks that involve several options come after parsing, because a
// validator sees only one option's text.
int main(int argc, char** argv) {
  CLI::App app{RunWindow::Available()
                   ? "Runs a level of the game, headless by default: it plays a scripted input timeline at a fixed frame "
                     "time, for a number of frames or until the timeline ends, and prints the engine log and a short "
                     "trace of what happened. With --window it plays in a window instead, live or from a timeline."
                   : "Runs a level of the game headless: it plays a scripted input timeline at a fixed frame time, for a "
                     "number of frames or until the timeline ends, and prints the engine log and a short trace of what "
                     "happened."};
  app.set_version_flag("--version", platform::AppSettings::Current().applicationName + " " +
                                        platform::AppSettings::Current().version);
  GameOptions options;
  // Frames and seed are parsed into locals and copied to the options only when given, so that "not
  // given" stays distinct from any value, 0 included.
  long long frames = 0;
  std::uint32_t seed = 0;
  std::string mode = "device";
  app.add_option("level", options.level,
                 "The level: a .scene file under the Assets folder of a project (Assets/_Scenes/<Name>.scene); its "
                 "project's Assets/build.json, if any, gives the build's scene list. Without a level, the first scene of "
                 "the build list of the project folder (GAME_SOURCE_DIR, else the working folder) runs, or an empty "
                 "scene when there is none.");
  app.add_option("--input", options.input,
                 "Input timeline (JSON) to play; by default the one the level names, if any.");
  // Works on the raw text and requires the whole of it to be a number: "2s" is refused because
  // parsing stops at the "s". Zero, negative values and NaN fail the comparison.
  const CLI::Validator positive(
      [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return end != text.c_str() && *end == '\0' && value > 0.0 ? std::string() : "expected a number greater than 0";
      },
      "> 0");
  app.add_option("--frame-time", options.frameTime, "Real seconds that each frame lasts.")
      ->check(positive)
      ->capture_default_str();
  app.add_option("--frames", frames,
                 std::string("Frames to run; by default until the input timeline ends, or 10 without one") +
                     (RunWindow::Available() ? "; in a window until the last --screenshot, or until it is closed." : "."))
      ->check(positive);
  app.add_option("--language", options.language,
                 "Device language as a locale name (en, ru, pt_BR); by default the environment's locale.");
  app.add_option("--mode", mode, "Run mode: device (a device build) or editor (inside the engine's editor).")
      ->check(CLI::IsMember({"device", "editor"}))
      ->capture_default_str();
  app.add_option("--services", options.services,
                 "Settings file (JSON) of the online services: analyticsCollectorUrl, analyticsKey, "
                 "analyticsBatchSeconds, analyticsBatchSize, remoteConfigUrl, remoteConfigKey, adsUrl, adManagerIds, "
                 "sheetsBaseUrl, sheetsApiKey, requestTimeoutMs, httpProxy. Without it the services point at "
                 "nothing: analytics events only go to the file in the persistent folder.")
      ->check(CLI::ExistingFile);
  std::string importSheet;
  app.add_option("--import-localization", importSheet,
                 "Editor only (--mode editor): imports the localization spreadsheet with this sheet id, through the "
                 "services settings' sheetsBaseUrl and sheetsApiKey, and rewrites Assets/Resources/LocalizationData.txt "
                 "of the project folder whole; a failed import leaves it as it was and exits with 1.");
  app.add_flag("--mobile", options.mobile, "Run as on a mobile platform.");
  bool tasks = false;
  app.add_flag("--tasks", tasks, "Print the behaviour-tree task palette, by category, and exit.");
  app.add_option("--sound-file", options.soundFile,
                 "Render the run's sound into this WAV file (stereo, 32-bit float, 48000 Hz), one frame's worth of "
                 "samples per frame, instead of playing it on the sound device.");
  app.add_option("--seed", seed, "Seed of the random source; by default each run draws differently.");
  bool headless = false;
  std::vector<std::string> screenshots;
  CLI::Option* headlessFlag = app.add_flag("--headless", headless, "Run without a window (the default).");
  // The window options exist only where a window can be opened; elsewhere the parser rejects them
  // as unknown and `screenshots` stays empty.
  if (RunWindow::Available()) AddWindowOptions(app, options, screenshots)->excludes(headlessFlag);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version by throwing too, with exit code 0; app.exit prints their
    // text.
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    std::cerr << "game: " << e.what() << '\n';
    return 2;
  }
  // Handled before the remaining checks, so the palette is printed even when other options would
  // conflict.
  if (tasks) {
    for (const auto& [category, names] : platform::TaskRegistry::Instance().Palette()) {
      std::cout << category << ':';
      for (const std::string& name : names) std::cout << ' ' << name;
      std::cout << '\n';
    }
    return 0;
  }
  if (app.count("--frames")) options.frames = frames;
  if (app.count("--seed")) options.seed = seed;
  options.editor = mode == "editor";
  // The import takes precedence over playing: a level or timeline given along with it is not used.
  if (!importSheet.empty()) {
    if (!options.editor) {
      std::cerr << "game: --import-localization runs only in the editor mode (--mode editor)\n";
      return 2;
    }
    return RunImport(importSheet, options.services);
  }
  // The returned error text can be ignored, as the option's validator has already accepted each of
  // these strings.
  for (const std::string& text : screenshots) {
    GameOptions::Screenshot shot;
    ReadScreenshot(text, shot);
    options.screenshots.push_back(shot);
  }
  if (!screenshots.empty()) {
    // The exclusion set up above covers just the --window flag; --screenshot turns the window on
    // without that flag, so the conflict is checked separately.
    if (headless) {
      std::cerr << "game: --screenshot needs a window; leave out --headless\n";
      return 2;
    }
    options.window = true;
    // Needs options.screenshots filled by the loop above, otherwise there would be nothing to
    // compare with --frames.
    if (const std::string problem = CheckScreenshotFrames(options); !problem.empty()) {
      std::cerr << "game: " << problem << '\n';
      return 2;
    }
  }

  platform::ConsoleOutput output(std::cout);
  // A live window keeps real time; a timeline or a screenshot wants the same frames every run.
  platform::FixedFrameClock fixedClock(options.frameTime);
  // With --window alone the run is live; adding --input or --screenshot switches it to the fixed
  // clock, where each frame lasts options.frameTime.
  const bool live = options.window && options.input.empty() && options.screenshots.empty();
  try {
    // Null unless the run is live, and dereferenced only then. Both clocks and the output are
    // declared before the game, so they are destroyed after it.
    const std::unique_ptr<platform::FrameClock> liveClock = live ? RunWindow::LiveClock() : nullptr;
    Game game(options, live ? *liveClock : fixedClock, output);
    game.Run();
    // Asked after the run, since a screenshot is written while frames are played; a picture that
    // could not be written makes the exit code 1 even though the run itself ended normally.
    if (game.ScreenshotFailed()) return 1;
  } catch (const std::exception& e) {
    // Standard output is buffered apart from the error stream, so flushing first puts the run's
    // trace ahead of the error that ended it.
    std::cout.flush();
    std::cerr << "game: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
