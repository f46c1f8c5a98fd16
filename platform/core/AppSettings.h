#pragma once

#include <filesystem>
#include <string>

namespace platform {

// How this run of the application is set up: filled from the command line by the app and by tests;
// read through Device and ProjectFolder, never cached, so a change applies to the next query.
struct AppSettings {
  // Names the folder of the persistent data under the user's data folder.
  std::string applicationName = "MonsterAdventure";
  std::string version = "1.0.0";
  // "Inside the engine's editor" and "on a mobile platform": run modes, both off on a device build.
  bool editor = false;
  bool mobile = false;
  // A locale name ("tr_TR", "pt-BR", "ru"); empty: the environment's locale (LC_ALL, LC_MESSAGES, LANG).
  std::string language;
  // Empty: <XDG_DATA_HOME or ~/.local/share>/<applicationName>.
  std::filesystem::path persistentDataFolder;
  // The folder holding Assets/. Empty: the GAME_SOURCE_DIR environment variable, else the working folder.
  std::filesystem::path projectFolder;

  // Frames a second the run aims at; 0 or less: the platform's own pace (vsync in a window).
  int targetFrameRate = -1;

  static AppSettings& Current();
};

}  // namespace platform
