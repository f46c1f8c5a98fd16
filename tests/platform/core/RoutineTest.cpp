/*
 * Runs routines on a script inside a whole engine, so that the frame loop, not the test, decides
 * when each wait ends. The fixture builds one object with a Runner; a test starts coroutine
 * lambdas on it, advances with Frames and compares journal entries that often carry the frame
 * count. Routines started between frames take their first step at count 0 in a fresh engine, while
 * those started from onFrame begin inside a frame. Stopping, deactivation, exceptions and
 * destruction are checked by what is missing from the journal as well as by what is there.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"

using platform::Engine;
using platform::Routine;
using platform::SceneObject;
using ::testing::ElementsAre;

namespace {

// A script whose routines are written by each test.
class Runner : public platform::Script {
 public:
  Journal* journal = nullptr;
  std::function<void()> onFrame;
  void Note(std::string s) { journal->Add(std::move(s)); }

 protected:
  void OnFrame() override {
    if (onFrame) onFrame();
  }
};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([&](Engine& e) {
      object = &e.CreateObject("Runner");
      runner = &object->AddComponent<Runner>();
      runner->journal = &journal;
    });
  }
  // Frame count as text, for journals.
  std::string F() const { return std::to_string(engine.FrameCount()); }

  SceneObject* object = nullptr;
  Runner* runner = nullptr;
  Journal journal;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  auto routine = [&]() -> Routine {
    journal.Add("step 1");
    co_await platform::EndOfFrame();
    journal.Add("step 2");
  };
  runner->StartRoutine(routine());
  EXPECT_THAT(journal.entries, ElementsAre("step 1"));
}

// A timer that subtracts the frame time at every step counts the starting frame twice.
TEST_F(RoutineTest, EndOfFrameRoutineStartedInAFrameTakesItsSecondStepAtThatFramesEnd) {
  // Frame 1 subtracts 0.1 twice, once at the start in OnFrame and once at that frame's end,
  // leaving 0.2 and then 0.1. The end of frame 2 brings it to 0, so a timer of 0.3 is over within
  // two frames of 0.1.
  float left = 0.3f;
  std::vector<std::string> steps;
  auto timer = [&]() -> Routine {
    for (;;) {
      left -= platform::Time::FrameTime();
      // Adding 0.5 rounds to the nearest hundredth; a plain cast would turn a float just under 0.2
      // into 19.
      steps.push_back(F() + ":" + std::to_string(static_cast<int>(left * 100.0f + 0.5f)));
      if (left <= 0.0001f) co_return;
      co_await platform::EndOfFrame();
    }
  };
  runner->onFrame = [&] {
    runner->onFrame = nullptr;
    runner->StartRoutine(timer());
  };
  Frames(4, 0.1f);
  EXPECT_THAT(steps, ElementsAre("1:20", "1:10", "2:0"));
}

TEST_F(RoutineTest, ScaledWaitsStandAtTimeScaleZeroWhileRealWaitsAndFrameHooksGoOn) {
  int frames = 0;
  runner->onFrame = [&] { ++frames; };
  auto scaled = [&]() -> Routine {
    co_await platform::Seconds(0.2f);
    journal.Add("scaled " + F());
  };
  auto real = [&]() -> Routine {
    co_await platform::RealSeconds(0.2f);
    journal.Add("real " + F());
  };
  // With scale 0 the five frames add no scaled time, while the real wait reaches 0.2 in frame 2.
  // After the scale returns to 1, frames 6 and 7 add 0.1 each, so the scaled wait ends in frame 7.
  engine.SetTimeScale(0.0f);
  runner->StartRoutine(scaled());
  runner->StartRoutine(real());
  Frames(5, 0.1f);
  EXPECT_THAT(journal.entries, ElementsAre("real 2"));
  EXPECT_EQ(frames, 5);
  engine.SetTimeScale(1.0f);
  Frames(2, 0.1f);
  EXPECT_THAT(journal.entries, ElementsAre("real 2", "scaled 7"));
}

TEST_F(RoutineTest, WaitsOfZeroOrLessResumeInTheNextFramesSecondsPass) {
  auto wait = [&](float t) -> Routine {
    co_await platform::Seconds(t);
    journal.Add(std::to_string(t).substr(0, 4) + " at " + F());
  };
  runner->onFrame = [&] {
    runner->onFrame = nullptr;
    runner->StartRoutine(wait(0.0f));
    runner->StartRoutine(wait(-1.0f));
    runner->StartRoutine(wait(0.1f));
    // The starting frame 1 does not count towards the wait: frames 2 and 3 make 0.2, still short,
    // and frame 4 makes 0.3.
    runner->StartRoutine(wait(0.25f));
  };
  Frames(4, 0.1f);
  EXPECT_THAT(journal.entries, ElementsAre("0.00 at 2", "-1.0 at 2", "0.10 at 2", "0.25 at 4"));
}

TEST_F(RoutineTest, EachWaitResumesInItsOwnPhase) {
  engine.SetFixedStepTime(0.1f);
  class Hooks : public platform::Script {
   public:
    Journal* journal = nullptr;
    void OnFrame() override { journal->Add("frame"); }
    void OnAfterFrame() override { journal->Add("after"); }
  };
  Hooks* hooks = &object->AddComponent<Hooks>();
  hooks->journal = &journal;
  Frames(1);  // the hooks start
  // Taken by value so that the coroutine frame owns both; a reference to the temporary name would
  // dangle once the routine is suspended.
  auto wait = [&](platform::detail::WaitAwaiter awaiter, std::string name) -> Routine {
    co_await std::move(awaiter);
    journal.Add(name);
  };
  runner->StartRoutine(wait(platform::EndOfFrame(), "end of frame"));
  runner->StartRoutine(wait(platform::NextPhysicsStep(), "physics"));
  runner->StartRoutine(wait(platform::Seconds(0.05f), "seconds"));
  runner->StartRoutine(wait(platform::Until([] { return true; }), "until"));
  journal.Clear();
  Frames(1);
  // The seconds and condition waits end in the same pass, between the OnFrame and OnAfterFrame
  // hooks, in the order they were started.
  EXPECT_THAT(journal.entries, ElementsAre("physics", "frame", "seconds", "until", "after", "end of frame"));
}

TEST_F(RoutineTest, RoutineStartedAtTheEndOfAFrameWaitingForTheEndOfAFrameResumesNextFrame) {
  // A std::function lets the lambda call itself by name. Each link starts the next from within the
  // end-of-frame pass; if that pass also took waits added while it runs, all three steps would
  // fall in frame 1.
  std::function<Routine(int)> chain = [&](int n) -> Routine {
    journal.Add("step " + std::to_string(n) + " at " + F());
    co_await platform::EndOfFrame();
    if (n < 3) runner->StartRoutine(chain(n + 1));
  };
  runner->StartRoutine(chain(1));
  Frames(3);
  EXPECT_THAT(journal.entries, ElementsAre("step 1 at 0", "step 2 at 1", "step 3 at 2"));
}

TEST_F(RoutineTest, StoppingAllFromInsideARoutineEndsItAndItsSiblingsWithoutTheirRest) {
  auto sibling = [&]() -> Routine {
    co_await platform::EndOfFrame();
    journal.Add("sibling rest");
  };
  auto stopper = [&]() -> Routine {
    co_await platform::EndOfFrame();
    journal.Add("stopping");
    runner->StopAllRoutines();
    journal.Add("after stop, same step");
    co_await platform::EndOfFrame();
    journal.Add("never");
  };
  // The stopper goes first so that the sibling is still waiting in the same pass when the stop
  // comes; started the other way round, the sibling would write its line before being stopped.
  runner->StartRoutine(stopper());
  runner->StartRoutine(sibling());
  Frames(3);
  EXPECT_THAT(journal.entries, ElementsAre("stopping", "after stop, same step"));
  EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RestartingFromInsideARoutineReplacesIt) {
  int starts = 0;
  std::function<Routine()> replay = [&]() -> Routine {
    const int mine = ++starts;
    journal.Add("start " + std::to_string(mine));
    co_await platform::EndOfFrame();
    if (mine == 1) {
      runner->StopAllRoutines();
      // Started after the stop, so the stop does not reach it. Its first step runs inside this
      // call, which puts "start 2" before the old routine's last line.
      runner->StartRoutine(replay());
      journal.Add("old one finishes its step");
    } else {
      journal.Add("second ends");
    }
  };
  runner->StartRoutine(replay());
  Frames(3);
  EXPECT_THAT(journal.entries, ElementsAre("start 1", "start 2", "old one finishes its step", "second ends"));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
  auto ticker = [&](std::string name) -> Routine {
    for (;;) {
      co_await platform::EndOfFrame();
      journal.Add(name + " " + F());
    }
  };
  runner->StartRoutine(ticker("t"));
  Frames(1);
  runner->SetEnabled(false);
  Frames(1);
  object->SetActive(false);
  Frames(1);
  object->SetActive(true);
  Frames(1);
  // "t 2" was written while the component was disabled. Deactivating the object ended the routine,
  // and activating it again does not bring it back.
  EXPECT_THAT(journal.entries, ElementsAre("t 1", "t 2"));
  EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
  object->SetActive(false);
  bool ran = false;
  auto r = [&]() -> Routine {
    ran = true;
    co_return;
  };
  // Calling r() only creates the coroutine; its body waits for the scheduler, so a refused start
  // leaves ran false. The refusal shows as a false handle, not as a log line.
  EXPECT_FALSE(runner->StartRoutine(r()));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(platform::Log::Lines().empty());
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndEndsThatRoutineOnly) {
  auto failing = [&]() -> Routine {
    co_await platform::EndOfFrame();
    throw std::runtime_error("boom");
  };
  auto healthy = [&]() -> Routine {
    co_await platform::EndOfFrame();
    co_await platform::EndOfFrame();
    journal.Add("healthy done");
  };
  runner->StartRoutine(failing());
  runner->StartRoutine(healthy());
  Frames(2);
  EXPECT_THAT(ErrorLines(), ElementsAre("Exception in timed routine of Runner on 'Runner': boom"));
  EXPECT_THAT(journal.entries, ElementsAre("healthy done"));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  auto ticker = [&](std::string name) -> Routine {
    for (;;) {
      co_await platform::EndOfFrame();
      journal.Add(name);
    }
  };
  platform::RoutineHandle a = runner->StartRoutine(ticker("a"));
  runner->StartRoutine(ticker("b"));
  runner->StopRoutine(a);
  runner->StopRoutine(a);  // a second stop of an ended routine does nothing
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("b"));
}

// Between frames the first step runs inside StartRoutine, where carrying out a destruction at
// once frees the script that is still running it.
TEST_F(RoutineTest, AFirstStepThatCarriesOutItsOwnDestructionEndsItWithNothingMoreRun) {
  struct Case {
    const char* name;
    bool wholeObject;  // else only the script
  };
  const Case cases[] = {{"its script destroyed", false}, {"its object destroyed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The raw pointers dangle after the destruction, so whether the script and the object still
    // exist is asked through these references.
    const platform::Ref<Runner> ref = runner;
    const platform::Ref<SceneObject> objectRef = object;
    auto routine = [&]() -> Routine {
      journal.Add("step 1");
      if (c.wholeObject) {
        engine.Destroy(*object);
      } else {
        engine.Destroy(*runner);
      }
      // Carries out the destruction now, while StartRoutine is still on the stack. From here on
      // the routine must use only the test's own locals and members, not the script.
      engine.FlushDestructions();
      journal.Add(ref.IsLive() ? "script live" : "script gone");
      co_await platform::EndOfFrame();
      journal.Add("step 2");
    };
    runner->StartRoutine(routine());
    Frames(2);
    EXPECT_THAT(journal.entries, ElementsAre("step 1", "script gone"));
    EXPECT_EQ(objectRef.IsLive(), !c.wholeObject);
    EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());
    // The runner is gone in both cases, so the next case needs a new scene and new pointers.
    engine.UnloadScene();
    journal.Clear();
    Build([&](Engine& e) {
      object = &e.CreateObject("Runner");
      runner = &object->AddComponent<Runner>();
      runner->journal = &journal;
    });
  }
}

}  // namespace
