#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <vector>

#include "Actions/ActionSequence.h"
#include "Actions/DummyAction.h"
#include "Actions/MyAction.h"
#include "Trigger Handlers/StartStopHandler.h"
#include "support/AllocationCounter.h"
#include "support/Steps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ActionSequenceTest = StepTest;

TEST_F(ActionSequenceTest, InstantEntriesCompleteInsideOnePlayInOrder) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<DummyAction>("b");
  auto& c = Make<DummyAction>("c");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b, &c}));
  for (MyAction* step : std::initializer_list<MyAction*>{&sequence, &a, &b, &c}) Watch(*step, step->Owner().Name());
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop", "b.start", "b.stop", "c.start", "c.stop",
                                  "seq.stop"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// Nested sequences unfold depth-first; each entry's own delay applies.
TEST_F(ActionSequenceTest, EachEntryWaitsForTheOneBeforeAndAppliesItsOwnDelay) {
  auto& a = Make<DummyAction>("a");
  auto& slow = Make<TimedStep>("slow");
  slow.seconds = 0.3f;
  auto& b = Make<DummyAction>("b");
  SetField(b, "_playDelay", 0.2f);
  auto& inner = Make<ActionSequence>("inner");
  SetField(inner, "_actions", StepList({&a, &slow}));
  auto& outer = Make<ActionSequence>("outer");
  SetField(outer, "_actions", StepList({&inner, &b}));
  for (MyAction* step : std::initializer_list<MyAction*>{&outer, &inner, &a, &slow, &b}) {
    Watch(*step, step->Owner().Name());
  }
  outer.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("outer.start", "inner.start", "a.start", "a.stop", "slow.start"));
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("slow.stop", "inner.stop"));
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("b.start", "b.stop", "outer.stop"));
}

TEST_F(ActionSequenceTest, AnEntryReplayedElsewhereReportsOnlyItsLaterPlayAndTheSequenceMovesOnOnce) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<TimedStep>("b");
  auto& c = Make<DummyAction>("c");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b, &c}));
  for (MyAction* step : std::initializer_list<MyAction*>{&sequence, &b, &c}) Watch(*step, step->Owner().Name());
  sequence.PlayAction();
  Frames(5, 0.1f);
  b.PlayAction();  // someone else plays b again half-way
  Frames(9, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("seq.start", "b.start", "b.start"));
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("b.stop", "c.start", "c.stop", "seq.stop"));
  Frames(20, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ActionSequenceTest, AnEntryThatNeverCompletesHoldsTheSequence) {
  auto& bare = Make<MyAction>("bare");
  auto& after = Make<DummyAction>("after");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&bare, &after}));
  Watch(sequence, "seq");
  Watch(after, "after");
  sequence.PlayAction();
  Frames(30);
  EXPECT_THAT(Take(), ElementsAre("seq.start"));
}

// Played again while an entry of the earlier run still runs: that entry reports into the new run
// (where it stands for whatever entry the new run is at), and the new run moves on from there.
TEST_F(ActionSequenceTest, PlayedAgainItKeepsTheEarlierRunsSubscription) {
  auto& a = Make<TimedStep>("a");
  auto& b = Make<TimedStep>("b");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b}));
  for (MyAction* step : std::initializer_list<MyAction*>{&sequence, &a, &b}) Watch(*step, step->Owner().Name());
  sequence.PlayAction();
  Frames(15, 0.1f);  // a done at 1.0 s, b running since then
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop", "b.start"));
  sequence.PlayAction();  // at 1.5 s: a plays again; the earlier run's b keeps its subscription
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start"));
  Frames(5, 0.1f);  // 2.0 s: the earlier b reports and takes the new run past a
  EXPECT_THAT(Take(), ElementsAre("b.stop", "b.start"));
  Frames(5, 0.1f);  // 2.5 s: a completes, but its subscription went with that report
  EXPECT_THAT(Take(), ElementsAre("a.stop"));
  Frames(5, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("b.stop", "seq.stop"));
  Frames(20, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
}

// The same step standing twice in the list is subscribed once at a time, so it is played twice.
TEST_F(ActionSequenceTest, AStepListedTwiceIsPlayedTwice) {
  auto& a = Make<DummyAction>("a");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &a}));
  Watch(sequence, "seq");
  Watch(a, "a");
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop", "a.start", "a.stop", "seq.stop"));
}

TEST_F(ActionSequenceTest, AnEmptySequenceWritesItsErrorLineAndStillStartsAndCompletes) {
  auto& sequence = Make<ActionSequence>("Cellar");
  Watch(sequence, "seq");
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("seq.start", "seq.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("Action sequence Cellar has no actions."));
}

TEST_F(ActionSequenceTest, AnEmptyEntryIsReportedAndPassedOver) {
  auto& a = Make<DummyAction>("a");
  auto& sequence = Make<ActionSequence>("Cellar");
  SetField(sequence, "_actions", StepList({nullptr, &a}));
  Watch(sequence, "seq");
  Watch(a, "a");
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop", "seq.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("ActionSequence on Cellar has an empty entry 0 in _actions."));
}

// A handler that plays the sequence again from inside an entry's report: the inner run goes
// through to the end; the earlier run's subscription stays, and its report, arriving after the
// end, finds nothing left to play.
TEST_F(ActionSequenceTest, AHandlerReplayingTheSequenceInsideAnEntrysReportIsSafe) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<DummyAction>("b");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b}));
  Watch(sequence, "seq");
  StepProbe& onA = Watch(a, "a");
  Watch(b, "b");
  int replays = 0;
  onA.onStop = [&] {
    if (replays++ == 0) sequence.PlayAction();
  };
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop",  // the first run reaches a
                                  "seq.start", "a.start", "a.stop",  // replayed inside a's report
                                  "b.start", "b.stop", "seq.stop"));
  EXPECT_EQ(a.StopEvent.HandlerCount(), 2u);  // the probe and the earlier run's subscription
  EXPECT_EQ(b.StopEvent.HandlerCount(), 1u);  // the probe only
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// Each entry once started the next inside its own completion, so a long instant chain overflowed
// the stack; it now plays in a loop, still wholly inside the one PlayAction.
TEST_F(ActionSequenceTest, AMillionInstantEntriesCompleteInsideOnePlayWithoutOverflowingTheStack) {
  auto& join = Make<DummyAction>("join");
  auto& sequence = Make<ActionSequence>("chain");
  SetField(sequence, "_actions", std::vector<platform::Object*>(1'000'000, &join));
  struct Counts {
    long long starts = 0;
    long long stops = 0;
    bool sequenceDone = false;
    void OnStart() { ++starts; }
    void OnStop() { ++stops; }
    void OnSequenceStop() { sequenceDone = true; }
  } counts;
  join.StartEvent.Subscribe(&counts, &Counts::OnStart);
  join.StopEvent.Subscribe(&counts, &Counts::OnStop);
  sequence.StopEvent.Subscribe(&counts, &Counts::OnSequenceStop);

  sequence.PlayAction();
  EXPECT_TRUE(counts.sequenceDone);
  EXPECT_EQ(counts.starts, 1'000'000);
  EXPECT_EQ(counts.stops, 1'000'000);
  EXPECT_EQ(join.StopEvent.HandlerCount(), 1u) << "the sequence's subscription is gone again";
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// Handlers beside the entries run where they did when each entry started the next inside its
// completion: an entry's stop list plays before the next entry starts.
TEST_F(ActionSequenceTest, HandlersBesideInstantEntriesKeepTheirPlaceInTheChain) {
  auto& a = Make<DummyAction>("a");
  auto& onA = a.Owner().AddComponent<StartStopHandler>();
  auto& b = Make<DummyAction>("b");
  auto& x = Make<DummyAction>("x");
  auto& y = Make<DummyAction>("y");
  SetField(onA, "_startActions", StepList({&x}));
  SetField(onA, "_stopActions", StepList({&y}));
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b}));
  for (MyAction* step : std::initializer_list<MyAction*>{&sequence, &a, &b, &x, &y}) {
    Watch(*step, step->Owner().Name());
  }
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("seq.start", "x.start", "x.stop", "a.start", "y.start", "y.stop", "a.stop",
                                  "b.start", "b.stop", "seq.stop"));
}

// A nested sequence that completes at once, then one replayed from inside its own chain.
TEST_F(ActionSequenceTest, ASequenceReplayedInsideItsOwnEntryStartsOverAndCompletesEachRun) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<DummyAction>("b");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b}));
  Watch(sequence, "seq");
  Watch(b, "b");
  bool replayed = false;
  Watch(a, "a").onStop = [&] {
    if (replayed) return;
    replayed = true;
    sequence.PlayAction();
  };
  sequence.PlayAction();
  // The first run's report comes after the second run has passed its last entry: it advances nothing.
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop", "seq.start", "a.start", "a.stop", "b.start",
                                  "b.stop", "seq.stop"));
}

TEST_F(ActionSequenceTest, ASteadyInstantChainAllocatesNothingPerStep) {
  std::vector<platform::Object*> entries;
  for (int i = 0; i < 50; ++i) entries.push_back(&Make<DummyAction>("step"));
  auto& sequence = Make<ActionSequence>("chain");
  SetField(sequence, "_actions", entries);
  sequence.PlayAction();  // the handler lists take their capacity
  const AllocationCounter counter;
  sequence.PlayAction();
  sequence.PlayAction();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
