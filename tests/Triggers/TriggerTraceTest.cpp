/*
 * Checks the lines the trace recorder takes down when triggers fire. One test walks an object
 * through an enter and an exit volume and compares the whole sequence of trigger and step lines;
 * the other follows the firings of enable triggers as an object is switched on and off. Both read
 * the trace through kind filters, so unrelated lines do not matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Triggers/OnEnableTrigger.h"
#include "Triggers/OnPlayerEnterTrigger.h"
#include "Triggers/OnPlayerExitTrigger.h"
#include "Triggers/PlayerVolumes.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An enter volume "In" and an exit volume "Out" at the same place, each with a handler playing
// one step, and a walker outside them.
class TriggerTraceTest : public PlayerVolumeTest {
 protected:
  // Ends with one frame while the walker is still outside, so the volumes begin with nobody in
  // them.
  void BuildVolumes(const std::string& walkerTag) {
    Build([&](platform::Engine&) {
      Handler(Volume<OnPlayerEnterTrigger>("In"), "entered");
      Handler(Volume<OnPlayerExitTrigger>("Out"), "left");
      walker = &Walker("walker", walkerTag);
    });
    Frames(1, kStep);
  }

  TraceRecorder trace;
  platform::SceneObject* walker = nullptr;
};

struct WalkCase {
  const char* name;
  const char* tag;
  std::vector<std::string> told;
};

TEST_F(TriggerTraceTest, APlayerVolumeTellsItsFiringBeforeTheStepsItPlaysAndOnlyForThePlayer) {
  const WalkCase cases[] = {
      {"the player in and out",
       "Player",
       {"trigger fired 'In'", "step started 'entered'", "step completed 'entered'", "trigger fired 'Out'",
        "step started 'left'", "step completed 'left'"}},
      {"another walker in and out", "Guard", {}},
  };
  for (const WalkCase& row : cases) {
    SCOPED_TRACE(row.name);
    BuildVolumes(row.tag);
    // Drops whatever the build and its first frame told, so the row compares the walk alone.
    trace.Clear();
    Walk(*walker, kInside);
    Frames(3, kStep);
    Walk(*walker, kOutside);
    Frames(3, kStep);
    EXPECT_EQ(trace.Of({"trigger", "step"}), row.told);
    // Each row builds its own scene; the next BuildVolumes sets the walker pointer anew before it
    // is used again.
    engine.UnloadScene();
  }
}

TEST_F(TriggerTraceTest, AnEnableTriggerTellsItsOneFiringAfterTheFirstFrameItIsOnIn) {
  platform::SceneObject* later = nullptr;
  Build([&](platform::Engine& e) {
    e.CreateObject("At Once").AddComponent<OnEnableTrigger>();
    later = &e.CreateObject("Later");
    later->AddComponent<OnEnableTrigger>();
    // Switched off within the build, so it has no frame on before the test activates it.
    later->SetActive(false);
  });
  EXPECT_THAT(trace.Of({"trigger"}), IsEmpty()) << "not before its first frame";
  Frames(3, kStep);
  EXPECT_THAT(trace.Of({"trigger"}), ElementsAre("trigger fired 'At Once'"));
  later->SetActive(true);
  Frames(3, kStep);
  later->SetActive(false);
  later->SetActive(true);
  Frames(3, kStep);
  EXPECT_THAT(trace.Of({"trigger"}), ElementsAre("trigger fired 'At Once'", "trigger fired 'Later'"))
      << "it never re-arms";
}

}  // namespace
