#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "platform/core/HookPasses.h"
#include "platform/core/SceneObject.h"
#include "support/CorePartsTest.h"
#include "support/EngineTest.h"

using platform::SceneObject;
using ::testing::ElementsAre;

namespace {

// Writes its label for each per-frame hook it gets.
class Ticker : public platform::Script {
 public:
  Journal* journal = nullptr;
  std::string label;

 protected:
  void OnFrame() override { journal->Add(label); }
};

class HookPassesTest : public CorePartsTest {
 protected:
  SceneObject& Add(const std::string& label) {
    SceneObject& object = scene.CreateObject(label, nullptr);
    Ticker& ticker = object.AddComponent<Ticker>();
    ticker.journal = &journal;
    ticker.label = label;
    return object;
  }
  void Destroy(SceneObject& object) {
    scene.Destroy(object, 0.0f, 0);
    scene.DestroyPending();
  }
  Journal journal;
};

// A script's seat moves when the seats before it are closed; leaving from a stale seat would
// drop another script from the pass.
TEST_F(HookPassesTest, ScriptsLeavingFromAnySeatKeepTheOthersInCreationOrderAcrossCompaction) {
  Add("A");
  SceneObject& b = Add("B");
  Add("C");
  SceneObject& d = Add("D");
  scene.Start();
  passes.RunFirstFrameHooks();
  Destroy(b);
  passes.Compact();
  Add("E");
  passes.RunFirstFrameHooks();
  Destroy(d);
  passes.RunFrameHooks();
  EXPECT_THAT(journal.entries, ElementsAre("A", "C", "E"));
  passes.Compact();
  journal.Clear();
  passes.RunFrameHooks();
  EXPECT_THAT(journal.entries, ElementsAre("A", "C", "E"));
}

}  // namespace
