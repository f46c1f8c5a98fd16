#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Actions/ActionMultiple.h"
#include "Actions/ActionSequence.h"
#include "Actions/DummyAction.h"
#include "Actions/MyAction.h"
#include "Trigger Handlers/StartStopHandler.h"
#include "support/Steps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using MyActionTest = StepTest;

struct ImmediateCase {
  const char* kind;
  float delay;
  std::vector<std::string> reports;
};

// A bare step only starts; an instant kind also completes, both inside PlayAction.
TEST_F(MyActionTest, ADelayOfZeroOrLessPlaysInsidePlayAction) {
  const ImmediateCase cases[] = {
      {"MyAction", 0.0f, {"s.start"}},
      {"MyAction", -1.0f, {"s.start"}},
      {"DummyAction", 0.0f, {"s.start", "s.stop"}},
      {"DummyAction", -0.5f, {"s.start", "s.stop"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " delay " + std::to_string(c.delay));
    MyAction& step = std::string(c.kind) == "MyAction" ? Make<MyAction>("s") : Make<DummyAction>("s");
    SetField(step, "_playDelay", c.delay);
    Watch(step, "s");
    step.PlayAction();
    EXPECT_EQ(Take(), c.reports);
    Frames(5);
    EXPECT_THAT(Take(), IsEmpty());
  }
}

TEST_F(MyActionTest, APositiveDelayHoweverSmallPlaysInALaterFramesRoutinePass) {
  auto& step = Make<DummyAction>("s");
  SetField(step, "_playDelay", 0.0001f);
  Watch(step, "s");
  step.PlayAction();
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
}

TEST_F(MyActionTest, ADelayCountsScaledTimeAndStandsWhileTheTimeScaleIsZero) {
  auto& step = Make<DummyAction>("s");
  SetField(step, "_playDelay", 0.25f);
  Watch(step, "s");
  engine.SetTimeScale(0.0f);
  step.PlayAction();
  Frames(10, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  engine.SetTimeScale(1.0f);
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
}

TEST_F(MyActionTest, PlayingAgainDuringTheDelayDropsThePendingPlayAndStartsTheFullDelayOver) {
  auto& step = Make<DummyAction>("s");
  SetField(step, "_playDelay", 0.3f);
  Watch(step, "s");
  step.PlayAction();
  Frames(2, 0.1f);
  step.PlayAction();
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());  // the first play would have come by now
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  Frames(5, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(MyActionTest, ABareStepStartsAndNeverCompletes) {
  auto& step = Make<MyAction>("s");
  SetField(step, "_playDelay", 0.1f);
  Watch(step, "s");
  step.PlayAction();
  Frames(20);
  EXPECT_THAT(Take(), ElementsAre("s.start"));
}

TEST_F(MyActionTest, ADelayedPlayNeedsTheStepsObjectActive) {
  auto& step = Make<DummyAction>("s");
  SetField(step, "_playDelay", 0.1f);
  Watch(step, "s");
  step.PlayAction();
  step.Owner().SetActive(false);
  step.Owner().SetActive(true);
  Frames(5);
  EXPECT_THAT(Take(), IsEmpty());
}

// Kinds without an instant form write the base line and change nothing: no event, no routine.
TEST_F(MyActionTest, PlayInstantlyOfAKindWithoutAnInstantFormWritesTheErrorLineOnly) {
  auto& bare = Make<MyAction>("Bare step");
  auto& dummy = Make<DummyAction>("Join");
  auto& entry = Make<DummyAction>("entry");
  auto& sequence = Make<ActionSequence>("Door sequence");
  SetField(sequence, "_actions", StepList({&entry}));
  for (MyAction* step : std::initializer_list<MyAction*>{&bare, &dummy, &entry, &sequence}) Watch(*step, step->Owner().Name());
  bare.PlayInstantly();
  dummy.PlayInstantly();
  sequence.PlayInstantly();
  Frames(3);
  EXPECT_THAT(ErrorLines(), ElementsAre("Instant action for Bare step is not defined.",
                                        "Instant action for Join is not defined.",
                                        "Instant action for Door sequence is not defined."));
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(sequence.RunningRoutineCount(), 0);
}

// Re-entrancy: handlers run inside the raise and may replay or deactivate the very step whose
// raise is running, including from inside the step's own routine.
using MyActionReentrancyTest = StepTest;

TEST_F(MyActionReentrancyTest, ReplayedFromItsOwnCompletionInsideItsRoutineItRunsAgainInFull) {
  auto& step = Make<TimedStep>("s");
  step.seconds = 0.3f;
  StepProbe& probe = Watch(step, "s");
  int replays = 0;
  probe.onStop = [&] {
    if (replays++ == 0) step.PlayAction();
  };
  step.PlayAction();
  Frames(3, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop", "s.start"));
  EXPECT_EQ(step.RunningRoutineCount(), 1);
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.stop"));
  EXPECT_EQ(step.RunningRoutineCount(), 0);
}

TEST_F(MyActionReentrancyTest, DeactivatingItsObjectInsideItsCompletionLetsTheRaiseAndTheChainGoOn) {
  auto& step = Make<TimedStep>("s");
  step.seconds = 0.2f;
  auto& after = Make<DummyAction>("after");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&step, &after}));
  StepProbe& first = Watch(step, "s");
  Watch(step, "s again");
  Watch(after, "after");
  first.onStop = [&] { step.Owner().SetActive(false); };
  sequence.PlayAction();
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s again.start", "s.stop", "s again.stop", "after.start", "after.stop"));
  EXPECT_EQ(step.RunningRoutineCount(), 0);

  step.Owner().SetActive(true);
  step.PlayAction();
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s again.start", "s.stop", "s again.stop"));
}

// Deactivated inside the StartEvent of a delayed play: the rest of Play cannot start a routine
// there, so that run never completes.
TEST_F(MyActionReentrancyTest, DeactivatingItsObjectInsideADelayedStartEndsThatRun) {
  auto& step = Make<TimedStep>("s");
  SetField(step, "_playDelay", 0.1f);
  StepProbe& probe = Watch(step, "s");
  probe.onStart = [&] { step.Owner().SetActive(false); };
  step.PlayAction();
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start"));
  EXPECT_EQ(step.RunningRoutineCount(), 0);
  step.Owner().SetActive(true);
  Frames(20, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
}

// Played again from its own StartEvent inside the delayed play: the inner PlayAction ends the
// delay routine that is running (once it returns) and schedules a new delayed play.
TEST_F(MyActionReentrancyTest, ReplayedFromItsOwnStartInsideADelayedPlayItPlaysOnceMoreLater) {
  auto& step = Make<DummyAction>("s");
  SetField(step, "_playDelay", 0.2f);
  StepProbe& probe = Watch(step, "s");
  int replays = 0;
  probe.onStart = [&] {
    if (replays++ == 0) step.PlayAction();
  };
  step.PlayAction();
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  EXPECT_EQ(step.RunningRoutineCount(), 1);
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  EXPECT_EQ(step.RunningRoutineCount(), 0);
}

// Destruction inside a frame waits for the end of the pass, so the chain finishes first.
TEST_F(MyActionReentrancyTest, DestroyingTheStepsObjectsInsideTheirRaiseDuringAFrameIsSafe) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<DummyAction>("b");
  auto& sequence = Make<ActionSequence>("seq");
  SetField(sequence, "_actions", StepList({&a, &b}));
  Watch(sequence, "seq");
  StepProbe& probe = Watch(a, "a");
  probe.onStop = [&] {
    engine.Destroy(sequence.Owner());
    engine.Destroy(a.Owner());
  };
  auto& hook = Make<FrameHook>("hook");
  platform::Ref<ActionSequence> kept(&sequence);
  hook.onFrame = [&] {
    hook.onFrame = nullptr;
    sequence.PlayAction();
  };
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("seq.start", "a.start", "a.stop", "seq.stop"));
  EXPECT_FALSE(kept.IsLive());
}

}  // namespace

namespace {

struct EndlessReplayCase {
  const char* name;
  bool replayAtStart;  // else at completion
  int replaysPerRaise;
};

class EndlessReplay : public StepTest, public ::testing::WithParamInterface<EndlessReplayCase> {};

// A handler beside a sequence plays that sequence again from its own start or completion: with no
// time passing nothing would end it. One error line, and the game goes on.
TEST_P(EndlessReplay, IsStoppedWithOneErrorLineNamingTheStep) {
  auto& join = Make<DummyAction>("join");
  auto& loop = Make<ActionSequence>("Loop");
  SetField(loop, "_actions", StepList({&join}));
  auto& handler = loop.Owner().AddComponent<StartStopHandler>();
  const std::vector<platform::Object*> replays(static_cast<std::size_t>(GetParam().replaysPerRaise), &loop);
  SetField(handler, GetParam().replayAtStart ? "_startActions" : "_stopActions", replays);

  const char* stopped = "Step Loop (ActionSequence) plays itself again and again with no time passing; that "
                        "replay is stopped.";
  loop.PlayAction();
  EXPECT_THAT(ErrorLines(), ElementsAre(stopped));
  Frames(2);
  platform::Log::Clear();
  loop.PlayAction();  // a later play is stopped the same way, not refused for good
  EXPECT_THAT(ErrorLines(), ElementsAre(stopped));
}

INSTANTIATE_TEST_SUITE_P(MyAction, EndlessReplay,
                         ::testing::Values(EndlessReplayCase{"AtItsCompletion", false, 1},
                                           EndlessReplayCase{"AtItsStart", true, 1},
                                           EndlessReplayCase{"TwiceAtItsStart", true, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MyActionTest, AStepReplayedAFewTimesInsideItsOwnPlayIsNotStopped) {
  auto& step = Make<DummyAction>("step");
  int replays = 0;
  Watch(step, "step").onStop = [&] {
    if (++replays < 5) step.PlayAction();
  };
  step.PlayAction();
  EXPECT_EQ(replays, 5);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
