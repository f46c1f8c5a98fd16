/*
 * Checks the lines that steps leave in a trace when they start and complete. A TraceRecorder is
 * made before anything plays, a step or sequence is then played, and Frames moves time on so that
 * timed and delayed steps can finish. The expected lists are exact and cumulative, so a missing,
 * extra or misplaced line fails the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Actions/ActionSequence.h"
#include "Actions/DummyAction.h"
#include "support/Steps.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using StepTraceTest = StepTest;

// Frames of 0.1 s: the slow step completes 3 frames after it plays, b plays 2 frames after that.
TEST_F(StepTraceTest, ASequenceTellsEachStartAndCompletionAsItHappens) {
  const TraceRecorder trace;
  auto& a = Make<DummyAction>("a");
  auto& slow = Make<TimedStep>("slow");
  slow.seconds = 0.3f;
  auto& b = Make<DummyAction>("b");
  SetField(b, "_playDelay", 0.2f);
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &slow, &b}));
  sequence.PlayAction();
  EXPECT_THAT(trace.Of({"step"}),
              ElementsAre("step started 'seq'", "step started 'a'", "step completed 'a'", "step started 'slow'"));
  // slow takes 0.3 s and completes in the third frame; b's 0.2 s delay runs from there to the
  // fifth, so the fourth frame still lies inside it.
  Frames(4);
  EXPECT_THAT(trace.Of({"step"}), ElementsAre("step started 'seq'", "step started 'a'", "step completed 'a'",
                                              "step started 'slow'", "step completed 'slow'"))
      << "b waits for its delay";
  Frames(2);
  EXPECT_THAT(trace.Of({"step"}),
              ElementsAre("step started 'seq'", "step started 'a'", "step completed 'a'", "step started 'slow'",
                          "step completed 'slow'", "step started 'b'", "step completed 'b'", "step completed 'seq'"));
}

// What a handler of the start does comes after the start itself.
TEST_F(StepTraceTest, TheStartIsToldBeforeItsHandlersWork) {
  const TraceRecorder trace;
  auto& first = Make<DummyAction>("first");
  auto& played = Make<DummyAction>("played by a handler");
  // With no delay, the played step starts and completes inside this handler, so both of its lines
  // fall between the start and the completion of first.
  Watch(first, "first").onStart = [&played] { played.PlayAction(); };
  first.PlayAction();
  EXPECT_THAT(trace.Of({"step"}), ElementsAre("step started 'first'", "step started 'played by a handler'",
                                              "step completed 'played by a handler'", "step completed 'first'"));
}

// A replay ends the run before it, which never completes.
TEST_F(StepTraceTest, AReplayIsANewStartAndOnlyTheLastRunCompletes) {
  const TraceRecorder trace;
  auto& slow = Make<TimedStep>("slow");
  slow.seconds = 0.3f;
  slow.PlayAction();
  Frames(2);
  slow.PlayAction();
  // The replay came 0.2 s into a run of 0.3 s. Six more frames are enough for both runs to end, so
  // a single completion shows that the first was dropped.
  Frames(6);
  EXPECT_THAT(trace.Of({"step"}), ElementsAre("step started 'slow'", "step started 'slow'", "step completed 'slow'"));
}

TEST_F(StepTraceTest, ABareStepStartsAndNeverCompletes) {
  const TraceRecorder trace;
  Make<MyAction>("bare").PlayAction();
  Frames(3);
  EXPECT_THAT(trace.Of({"step"}), ElementsAre("step started 'bare'"));
}

TEST_F(StepTraceTest, ADelayedStepIsToldWhenItPlaysNotWhenItIsAsked) {
  const TraceRecorder trace;
  auto& late = Make<DummyAction>("late");
  SetField(late, "_playDelay", 0.25f);
  late.PlayAction();
  // Two frames make 0.2 s of the 0.25 s delay; the third passes it at 0.3 s.
  Frames(2);
  EXPECT_THAT(trace.Facts(), IsEmpty());
  Frames(1);
  EXPECT_THAT(trace.Of({"step"}), ElementsAre("step started 'late'", "step completed 'late'"));
}

}  // namespace
