// Runs the game headless: an engine, a scene, a number of frames at a fixed frame time.
#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Runs a level of the game headless, with a fixed frame time."};
  int frames = 10;
  float frameTime = 1.0f / 60.0f;
  app.add_option("--frames", frames, "Number of frames to run")->check(CLI::PositiveNumber);
  app.add_option("--frame-time", frameTime, "Seconds per frame")->check(CLI::PositiveNumber);
  std::string inputFile;
  app.add_option("--input", inputFile, "Input timeline (JSON) that plays the keys, axes and on-screen controls");
  CLI11_PARSE(app, argc, argv);

  platform::Log::SetSink([](const platform::LogLine& line) {
    (line.level == platform::LogLevel::Error ? std::cerr : std::cout) << line.text << '\n';
  });

  platform::Engine engine;
  if (!inputFile.empty()) {
    try {
      engine.System<platform::Input>().SetSource(platform::InputTimeline::Load(inputFile));
    } catch (const std::runtime_error& e) {
      std::cerr << e.what() << '\n';
      return 1;
    }
  }
  engine.BuildScene([](platform::Engine&) {});
  std::cout << "No level exists yet: running the engine on an empty scene for " << frames << " frames.\n";
  for (int i = 0; i < frames; ++i) engine.Step(frameTime);
  std::cout << "Ran " << engine.FrameCount() << " frames.\n";
  return 0;
}
