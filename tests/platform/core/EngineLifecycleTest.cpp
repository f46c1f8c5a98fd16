/*
 * Pins down when the engine calls a component's hooks and how it turns frame time into physics
 * steps. Recorders write a named entry to a shared journal from each hook, and the tests compare
 * the whole journal with the expected sequence, so an extra or missing call fails as well as a
 * misplaced one. Other tests act from inside a frame through a callback, or count physics steps
 * and read the time values directly. Scenes are built first, which already runs the create and
 * enable hooks, and frames are stepped afterwards.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::Ref;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs a callback from its per-frame hook.
class FrameProbe : public Recorder {
 public:
  // Called after the recorder's own frame hook, and skipped while empty. The probes in these tests
  // are given no journal, so their hooks add nothing to the expected sequences.
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    Recorder::OnFrame();
    if (onFrame) onFrame();
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.SetFixedStepTime(0.1f);  // one physics step per 0.1 s frame
  }
  // One journal for all recorders of a test, so the order between objects shows and not just the
  // order within one.
  Journal journal;
};

// A component is enabled right after its own creation, before the next one is created, so A1 is
// already enabled when A2 is created. Child comes before B although both follow A, because the
// hierarchy is walked depth first.
TEST_F(LifecycleTest, LoadCreatesAndEnablesEachComponentInHierarchyOrder) {
  Build([&](Engine& e) {
    SceneObject& a = e.CreateObject("A");
    a.AddComponent<Recorder>().Use(journal, "A1");
    a.AddComponent<Recorder>().Use(journal, "A2");
    e.CreateObject("Child", &a.GetTransform()).AddComponent<Recorder>().Use(journal, "C");
    e.CreateObject("B").AddComponent<Recorder>().Use(journal, "B");
    EXPECT_THAT(journal.entries, IsEmpty()) << "no hook runs while the scene is being built";
  });
  EXPECT_THAT(journal.entries, ElementsAre("A1.create", "A1.enable", "A2.create", "A2.enable", "C.create",
                                           "C.enable", "B.create", "B.enable"));
}

// A phase finishes for all objects before the next one begins, and the first-frame hooks appear in
// the first of the two frames only. With the fixed step set in SetUp, each default frame holds one
// physics step.
TEST_F(LifecycleTest, FramePhasesRunInOrderAndFirstFrameHooksComeBeforeTheFirstPhysicsStep) {
  Build([&](Engine& e) {
    e.CreateObject("A").AddComponent<Recorder>().Use(journal, "A");
    e.CreateObject("B").AddComponent<Recorder>().Use(journal, "B");
  });
  journal.Clear();
  Frames(2);
  EXPECT_THAT(journal.entries,
              ElementsAre("A.first", "B.first", "A.physics", "B.physics", "A.frame", "B.frame", "A.after", "B.after",
                          "A.draw", "B.draw",  //
                          "A.physics", "B.physics", "A.frame", "B.frame", "A.after", "B.after", "A.draw",
                          "B.draw"));
}

TEST_F(LifecycleTest, LateActivationCreatesInsideTheCallAndRunsTheFirstFrameNextFrame) {
  FrameProbe* probe = nullptr;
  SceneObject* late = nullptr;
  Build([&](Engine& e) {
    probe = &e.CreateObject("Probe").AddComponent<FrameProbe>();
    late = &e.CreateObject("Late");
    late->AddComponent<Recorder>().Use(journal, "L");
    // Deactivated while the scene is still being built, so loading passes it over and not even its
    // create hook runs.
    late->SetActive(false);
  });
  EXPECT_THAT(journal.entries, IsEmpty());
  Frames(1);
  probe->onFrame = [&] {
    journal.Add("before");
    late->SetActive(true);
    journal.Add("after");
    // Emptying the function destroys the lambda that is running, so this has to remain its last
    // statement. It also keeps the activation from being repeated in the second frame.
    probe->onFrame = nullptr;
  };
  // The first frame activates the object from the probe's hook, and the second is the one in which
  // its own first-frame hook and the other phases run.
  Frames(2);
  EXPECT_THAT(journal.entries, ElementsAre("before", "L.create", "L.enable", "after", "L.first", "L.physics", "L.frame", "L.after",
                                           "L.draw"));
}

// The child keeps its own active flag while its parent is off, and only its state in the hierarchy
// changes. That is why it comes back by itself, with an enable and no second create.
TEST_F(LifecycleTest, DeactivationDisablesDescendantsAndReactivationDoesNotCreateAgain) {
  SceneObject* parent = nullptr;
  Build([&](Engine& e) {
    parent = &e.CreateObject("P");
    parent->AddComponent<Recorder>().Use(journal, "P");
    e.CreateObject("C", &parent->GetTransform()).AddComponent<Recorder>().Use(journal, "C");
  });
  journal.Clear();
  parent->SetActive(false);
  EXPECT_FALSE(parent->GetTransform().Children()[0]->Owner().ActiveInHierarchy());
  EXPECT_TRUE(parent->GetTransform().Children()[0]->Owner().ActiveSelf());
  parent->SetActive(true);
  EXPECT_THAT(journal.entries, ElementsAre("P.disable", "C.disable", "P.enable", "C.enable"));
}

// Disabling the component does not stop its creation at load. The two frames stepped while it is
// disabled do not use up its first-frame hook, which runs once it is enabled, ahead of that
// frame's physics step.
TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndItsFirstFrameWaitsUntilEnabled) {
  Recorder* r = nullptr;
  Build([&](Engine& e) {
    r = &e.CreateObject("A").AddComponent<Recorder>();
    r->Use(journal, "A");
    r->SetEnabled(false);
  });
  EXPECT_THAT(journal.entries, ElementsAre("A.create"));
  Frames(2);
  r->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("A.create", "A.enable", "A.first", "A.physics", "A.frame", "A.after", "A.draw"));
}

TEST_F(LifecycleTest, PerFrameHooksRunAtTimeScaleZeroButPhysicsStepsDoNot) {
  Build([&](Engine& e) { e.CreateObject("A").AddComponent<Recorder>().Use(journal, "A"); });
  // This frame gets the first-frame hook out of the way. It also counts, so the total below is 4.
  Frames(1);
  engine.SetTimeScale(0.0f);
  journal.Clear();
  Frames(3);
  EXPECT_THAT(journal.entries, ElementsAre("A.frame", "A.after", "A.draw", "A.frame", "A.after", "A.draw",
                                           "A.frame", "A.after", "A.draw"));
  EXPECT_EQ(engine.FrameCount(), 4);
}

TEST(PhysicsStepCount, AccumulatesScaledTimeInWholeFixedSteps) {
  struct Case {
    const char* name;
    float frameTime;
    float timeScale;
    std::vector<int> stepsPerFrame;
  };
  const Case cases[] = {
      {"remainder carries over", 0.05f, 1.0f, {2, 3, 2, 3}},  // 0.02 fixed
      {"one step a frame", 0.02f, 1.0f, {1, 1, 1}},
      {"half a step a frame", 0.01f, 1.0f, {0, 1, 0, 1}},
      {"half time scale", 0.04f, 0.5f, {1, 1}},
      {"time scale zero", 0.1f, 0.0f, {0, 0}},
      {"a 2 s stall counts as 1/3 s", 2.0f, 1.0f, {16, 17, 17, 16}},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no left-over time or time scale passes from one to the next.
    Engine engine;
    int steps = 0;
    class Counter : public platform::Script {
     public:
      int* steps = nullptr;
      float seenFrameTime = 0.0f;
      void OnPhysicsStep() override {
        ++*steps;
        seenFrameTime = platform::Time::FrameTime();
      }
    };
    Counter* counter = nullptr;
    engine.BuildScene([&](Engine& e) {
      counter = &e.CreateObject("A").AddComponent<Counter>();
      counter->steps = &steps;
    });
    // A frame of no length starts the script without adding any time to the step accumulator.
    engine.Step(0.0f);  // first frame: the script starts
    engine.SetTimeScale(c.timeScale);
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      // Reset before each frame, so after the loop it holds the last frame's count. The check
      // below uses that to leave out the case in which no step ran.
      steps = 0;
      engine.Step(c.frameTime);
      seen.push_back(steps);
    }
    EXPECT_EQ(seen, c.stepsPerFrame) << c.name;
    if (steps > 0) {
      // Inside a physics step the frame time is the step length, whatever the length of the frame
      // or the time scale.
      EXPECT_FLOAT_EQ(counter->seenFrameTime, 0.02f) << "frame time inside a physics step";
    }
  }
}

// The frame of 0.25 s is below the 1/3 s limit, so it is seen in full. The scaled value has to
// change within the same hook, not from the next frame on, while the real frame time stays as it
// was.
TEST_F(LifecycleTest, ScaledFrameTimeFollowsATimeScaleChangeAtOnce) {
  float before = -1.0f, after = -1.0f;
  FrameProbe* probe = nullptr;
  Build([&](Engine& e) { probe = &e.CreateObject("A").AddComponent<FrameProbe>(); });
  probe->onFrame = [&] {
    before = platform::Time::FrameTime();
    platform::Time::SetTimeScale(0.0f);
    after = platform::Time::FrameTime();
  };
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(before, 0.25f);
  EXPECT_FLOAT_EQ(after, 0.0f);
  EXPECT_FLOAT_EQ(platform::Time::RealFrameTime(), 0.25f);
}

TEST_F(LifecycleTest, AStallCountsAsAThirdOfASecondOfRealAndScaledTime) {
  Build([](Engine&) {});
  Frames(1, 2.0f);
  EXPECT_FLOAT_EQ(platform::Time::RealFrameTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(platform::Time::FrameTime(), 1.0f / 3.0f);
  // The totals are doubles fed by a float frame time, so the expected value is the float third
  // widened to double and not the double 1.0 / 3.0.
  EXPECT_DOUBLE_EQ(engine.RealTimeSinceStart(), double(1.0f / 3.0f));
  EXPECT_DOUBLE_EQ(engine.ScaledTimeSinceStart(), double(1.0f / 3.0f));
}

}  // namespace
