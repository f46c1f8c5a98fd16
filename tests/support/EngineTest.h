#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// Owns an engine and a scene built in code; steps frames with chosen frame times.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }
  // Teardown hooks run while the derived fixture's members still exist.
  void TearDown() override { engine.UnloadScene(); }

  // Builds the scene: objects and fields first, then every creation and enable hook.
  void Build(const std::function<void(platform::Engine&)>& build) { engine.BuildScene(build); }

  void Frames(int count, float frameTime = 0.1f) {
    for (int i = 0; i < count; ++i) engine.Step(frameTime);
  }

  static std::vector<std::string> ErrorLines() { return platform::Log::Texts(platform::LogLevel::Error); }

  platform::Engine engine;
};

// Appends what it is told to one shared list, so one assertion can check a whole sequence.
struct Journal {
  std::vector<std::string> entries;
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
  void Clear() { entries.clear(); }
};
