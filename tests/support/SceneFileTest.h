#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneReader.h"
#include "support/EngineTest.h"
#include "support/SceneTestTypes.h"

// An engine whose asset store reads the tiny project under tests/data.
class SceneFileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Store().SetRoot(TestDataRoot());
    TestMover::journal = &journal;
  }
  void TearDown() override {
    EngineTest::TearDown();
    TestMover::journal = nullptr;
  }

  platform::AssetStore& Store() { return engine.System<platform::AssetStore>(); }

  // Builds a level file as the engine's scene.
  void LoadLevel(const std::string& path) {
    const platform::SceneFile& level = Store().Load<platform::SceneFile>(path);
    Build([&](platform::Engine& e) { level.Build(e); });
  }

  // Builds scene-file text as the engine's scene.
  void LoadText(const std::string& text, const std::string& file = "Assets/_Scenes/Text.scene") {
    auto content = platform::SceneReader::Read(text, file, Store());
    Build([&](platform::Engine& e) { content->Build(e); });
  }

  // The message that refuses `text`, or "accepted".
  std::string RefusalOf(const std::string& text) {
    try {
      platform::SceneReader::Read(text, "Assets/_Scenes/Bad.scene", Store());
    } catch (const platform::LoadError& e) {
      return e.what();
    }
    return "accepted";
  }

  // The first object of that name in the loaded scene, inactive ones included.
  platform::SceneObject& Named(const std::string& name) const {
    platform::SceneObject* found = Find(engine.Roots(), name);
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
  }

  template <class T>
  T& On(const std::string& name) const {
    T* t = Named(name).Find<T>();
    if (!t) throw std::runtime_error("no such component on " + name);
    return *t;
  }

  // What AllKinds.scene holds, checked on the loaded scene.
  void ExpectAllKindsScene() const;

  Journal journal;

 private:
  static platform::SceneObject* Find(const std::vector<platform::SceneObject*>& objects, const std::string& name);
};
