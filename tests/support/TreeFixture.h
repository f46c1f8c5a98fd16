#pragma once

#include <fstream>
#include <map>
#include <string>

#include "platform/behaviour/ActionTask.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/behaviour/ConditionalTask.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

// What the test tasks below write: "<label>.<hook>", and "|" between frames.
inline Journal& TaskJournal() {
  static Journal journal;
  return journal;
}
// The test flags that the "Flag" task answers.
inline std::map<std::string, bool>& TestFlags() {
  static std::map<std::string, bool> flags;
  return flags;
}

// Writes `text` as <folder>/Assets/<name>, for a store whose root is `folder`, and returns its
// project path.
inline std::string WriteAsset(const TempFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = "Assets/" + name;
  std::filesystem::create_directories((folder / path).parent_path());
  std::ofstream(folder / path) << text;
  return path;
}

// An engine whose asset store reads tree files written into a fresh folder.
class TreeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Store().SetRoot(folder.Path());
    TaskJournal().Clear();
    TestFlags().clear();
  }

  platform::AssetStore& Store() { return engine.System<platform::AssetStore>(); }

  // Writes `text` as Assets/<name> and returns its project path.
  std::string Write(const std::string& name, const std::string& text) { return WriteAsset(folder, name, text); }

  platform::BehaviourTreeFile& TreeFile(const std::string& text) {
    return Store().Load<platform::BehaviourTreeFile>(Write("Tree" + std::to_string(files_++) + ".tree", text));
  }

  // The message that refuses a tree file, or "accepted".
  std::string RefusalOf(const std::string& text) {
    try {
      Store().Load<platform::BehaviourTreeFile>(Write("Bad" + std::to_string(files_++) + ".tree", text));
    } catch (const platform::LoadError& e) {
      return e.what();
    }
    return "accepted";
  }

  // A scene of one object "Monster" running the tree `text`; `setup` may set the tree's options.
  platform::BehaviourTree& Run(const std::string& text,
                               const std::function<void(platform::BehaviourTree&)>& setup = nullptr) {
    platform::BehaviourTreeFile& file = TreeFile(text);
    platform::BehaviourTree* tree = nullptr;
    Build([&](platform::Engine& e) {
      tree = &e.CreateObject("Monster").AddComponent<platform::BehaviourTree>();
      tree->SetTreeFile(&file);
      if (setup) setup(*tree);
    });
    return *tree;
  }

  // Steps frames, writing "|" into the journal after each.
  void TreeFrames(int count, float frameTime = 0.1f) {
    for (int i = 0; i < count; ++i) {
      engine.Step(frameTime);
      TaskJournal().Add("|");
    }
  }

  static std::string Entries() {
    std::string text;
    for (const std::string& entry : TaskJournal().entries) text += (text.empty() ? "" : " ") + entry;
    return text;
  }

  TempFolder folder;

 private:
  int files_ = 0;
};
