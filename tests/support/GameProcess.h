#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// One run of the game executable.
struct GameRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output and error, in order
};

// The sound output every run of the tests gets, whatever the machine has.
inline const std::string kNullSoundLine = "No sound device: sound goes to OpenAL's null output.";

// Runs a program with these arguments (shell words), after `environment` (assignments such as
// "GAME_SOURCE_DIR='/tmp/x'") when given, with OpenAL's null output for sound.
inline GameRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment = {}) {
  const std::string command = "ALSOFT_DRIVERS=null " + environment + (environment.empty() ? "" : " ") + "'" + program + "' " + arguments + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string text;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

// Runs the game executable.
inline GameRun RunGame(const std::string& arguments, const std::string& environment = {}) {
  return RunProgram(GAME_APP, arguments, environment);
}
