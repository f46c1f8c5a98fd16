/*
 * Plays steps that share an object with a StartStopHandler and reads from the journal when the
 * handler's start and stop lists run. Build creates the objects and fills the lists, PlayAction
 * starts the watched step, and Frames lets timed steps run out. Take hands over the entries so far
 * and leaves the journal empty, so each expectation covers just the stretch since the previous
 * Take. The cases differ in how the watched step ends: at once, later, after a replay, or not at
 * all.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/ActionSequence.h"
#include "Actions/DummyAction.h"
#include "Actions/MyAction.h"
#include "Trigger Handlers/StartStopHandler.h"
#include "support/Steps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Steps and handlers are made inside Build, so probes subscribe before the handlers' creation.
class StartStopHandlerTest : public StepTest {
 protected:
  // A handler beside `watched`, with one instant step in each list.
  StartStopHandler& HandlerBeside(MyAction& watched) {
    // The handler is given no pointer to the step; it finds the step on the object they share.
    auto& handler = watched.Owner().AddComponent<StartStopHandler>();
    auto& onStart = Make<DummyAction>("on start");
    auto& onStop = Make<DummyAction>("on stop");
    SetField(handler, "_startActions", StepList({&onStart}));
    SetField(handler, "_stopActions", StepList({&onStop}));
    Watch(onStart, "on start");
    Watch(onStop, "on stop");
    return handler;
  }
};

TEST_F(StartStopHandlerTest, BesideASequenceItPlaysItsStartListFirstAndItsStopListAfterTheLastEntry) {
  TimedStep* last = nullptr;
  ActionSequence* sequence = nullptr;
  Build([&](platform::Engine&) {
    auto& first = Make<DummyAction>("first");
    last = &Make<TimedStep>("last");
    sequence = &Make<ActionSequence>("seq");
    SetField(*sequence, "_actions", StepList({&first, last}));
    Watch(*sequence, "seq");
    Watch(first, "first");
    Watch(*last, "last");
    HandlerBeside(*sequence);
  });
  sequence->PlayAction();
  // The probe on the sequence subscribed before the handler existed, so `seq.start` precedes the
  // start list. That list finishes before the sequence reaches `first`, and `last` then keeps the
  // sequence open.
  EXPECT_THAT(Take(), ElementsAre("seq.start", "on start.start", "on start.stop", "first.start", "first.stop",
                                  "last.start"));
  Frames(10, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("last.stop", "seq.stop", "on stop.start", "on stop.stop"));
}

TEST_F(StartStopHandlerTest, BesideAStepThatNeverCompletesItPlaysOnlyItsStartList) {
  struct Case {
    const char* name;
    bool bare;
  };
  for (const Case c : {Case{"bare step", true}, Case{"sequence held by a bare step", false}}) {
    SCOPED_TRACE(c.name);
    MyAction* watched = nullptr;
    Build([&](platform::Engine&) {
      if (c.bare) {
        watched = &Make<MyAction>("watched");
      } else {
        // A plain MyAction starts but reports no stop, so the sequence waits on it and does not
        // stop either.
        auto& held = Make<MyAction>("held");
        auto& sequence = Make<ActionSequence>("watched");
        SetField(sequence, "_actions", StepList({&held}));
        watched = &sequence;
      }
      HandlerBeside(*watched);
    });
    watched->PlayAction();
    Frames(30);
    // Emptying the journal here also gives the second case a fresh start.
    EXPECT_THAT(Take(), ElementsAre("on start.start", "on start.stop"));
  }
}

// A step played again before it completes (a sound replayed before its clip ends): its start
// list plays at each play, its stop list once, when the later play completes.
TEST_F(StartStopHandlerTest, AStepReplayedBeforeItCompletesPlaysTheStopListOnce) {
  TimedStep* sound = nullptr;
  Build([&](platform::Engine&) {
    sound = &Make<TimedStep>("sound");
    HandlerBeside(*sound);
  });
  sound->PlayAction();
  Frames(6, 0.1f);
  sound->PlayAction();
  // The replay restarts the step's 1 s: after these nine frames 1.5 s have passed since the first
  // play but only 0.9 s since the second, so the stop list is still due. The tenth frame completes
  // it.
  Frames(9, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("on start.start", "on start.stop", "on start.start", "on start.stop"));
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("on stop.start", "on stop.stop"));
  Frames(20, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
}

// The handler's lists replay the watched step from inside its own raise; every play is heard.
TEST_F(StartStopHandlerTest, AStopListThatReplaysTheWatchedStepRunsItAgain) {
  TimedStep* step = nullptr;
  Build([&](platform::Engine&) {
    step = &Make<TimedStep>("step");
    step->seconds = 0.2f;
    auto& handler = step->Owner().AddComponent<StartStopHandler>();
    // The stop list reaches `step` through a sequence, so the step is played again while its own
    // stop is still being raised.
    auto& again = Make<ActionSequence>("again");
    SetField(again, "_actions", StepList({step}));
    SetField(handler, "_stopActions", StepList({&again}));
    Watch(*step, "step");
  });
  step->PlayAction();
  // Each run lasts 0.2 s, two frames, so 0.6 s holds three completions; the third stop begins a
  // fourth run that is still open.
  Frames(6, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("step.start", "step.stop", "step.start", "step.stop", "step.start", "step.stop",
                                  "step.start"));
  // The replays have not piled up: one routine is running, that of the fourth run.
  EXPECT_EQ(step->RunningRoutineCount(), 1);
}

TEST_F(StartStopHandlerTest, ItWatchesTheFirstStepOnItsObject) {
  MyAction* first = nullptr;
  MyAction* second = nullptr;
  Build([&](platform::Engine&) {
    first = &Make<MyAction>("steps");
    second = &first->Owner().AddComponent<DummyAction>();
    HandlerBeside(*first);
  });
  // A DummyAction completes at once, so a handler listening to this one would have put both lists
  // in the journal.
  second->PlayAction();
  EXPECT_THAT(Take(), IsEmpty());
  first->PlayAction();
  EXPECT_THAT(Take(), ElementsAre("on start.start", "on start.stop"));
}

TEST_F(StartStopHandlerTest, WithoutAStepOnItsObjectItSaysSoAndStaysIdle) {
  Build([&](platform::Engine&) { engine.CreateObject("Lamp").AddComponent<StartStopHandler>(); });
  // No frame has to run first; the report is there as soon as Build returns.
  EXPECT_THAT(ErrorLines(), ElementsAre("StartStopHandler on Lamp finds no step on its object."));
}

TEST_F(StartStopHandlerTest, AnEmptyListEntryIsReportedAndTheRestOfTheListPlays) {
  MyAction* watched = nullptr;
  Build([&](platform::Engine&) {
    watched = &Make<DummyAction>("Lamp");
    auto& handler = watched->Owner().AddComponent<StartStopHandler>();
    auto& after = Make<DummyAction>("after");
    // The index in the message counts from zero, so the null entry is entry 0.
    SetField(handler, "_stopActions", StepList({nullptr, &after}));
    Watch(after, "after");
  });
  watched->PlayAction();
  EXPECT_THAT(Take(), ElementsAre("after.start", "after.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("StartStopHandler on Lamp has an empty entry 0 in _stopActions."));
}

}  // namespace
