#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/ActionMultiple.h"
#include "Actions/DummyAction.h"
#include "Actions/MoveAction.h"
#include "Actions/MyAction.h"
#include "platform/core/Curve.h"
#include "support/Steps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ActionMultipleTest = StepTest;

TEST_F(ActionMultipleTest, PlaysAllEntriesInListOrderAndCompletesWithTheLastReport) {
  auto& a = Make<TimedStep>("a");
  a.seconds = 0.2f;
  auto& b = Make<DummyAction>("b");
  auto& c = Make<TimedStep>("c");
  c.seconds = 0.4f;
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&a, &b, &c}));
  for (MyAction* step : std::initializer_list<MyAction*>{&multiple, &a, &b, &c}) Watch(*step, step->Owner().Name());
  multiple.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("m.start", "a.start", "b.start", "b.stop", "c.start"));
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("a.stop"));
  Frames(2, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("c.stop", "m.stop"));
  for (MyAction* step : std::initializer_list<MyAction*>{&a, &b, &c}) EXPECT_EQ(step->StopEvent.HandlerCount(), 1u);
}

// [X, X, Y]: X is subscribed twice, so its first play counts 2 and its second 3, completing the
// multiple before Y starts; the same raise's second delivery counts 4 and completes it again.
TEST_F(ActionMultipleTest, CountsReportsNotEntries) {
  auto& x = Make<DummyAction>("x");
  auto& y = Make<TimedStep>("y");
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&x, &x, &y}));
  for (MyAction* step : std::initializer_list<MyAction*>{&multiple, &x, &y}) Watch(*step, step->Owner().Name());
  multiple.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("m.start", "x.start", "x.stop", "x.start", "x.stop", "m.stop", "m.stop", "y.start"));
  Frames(15, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("y.stop"));  // after completion: not counted
  EXPECT_EQ(y.StopEvent.HandlerCount(), 1u);
}

// [A instant, B animated for 1 s]: the multiple completes with B, in the end-of-frame pass that
// writes B's end value, once 1 s of scaled time has run.
TEST_F(ActionMultipleTest, WithAnInstantAndAnAnimatedEntryItCompletesWithTheAnimatedOne) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<MoveAction>("b");
  auto& target = engine.CreateObject("moved").GetTransform();
  SetField(b, "_target", &target);
  SetField(b, "_finalLocalPosition", platform::Vector3(1.0f, 0.0f, 0.0f));
  SetField(b, "_animTime", 1.0f);
  SetField(b, "_ease", platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&a, &b}));
  Watch(a, "a");
  Watch(b, "b");
  Watch(multiple, "m");
  Frames(1, 0.25f);
  const double playedAt = engine.ScaledTimeSinceStart();
  multiple.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("m.start", "a.start", "a.stop", "b.start"));
  Frames(3, 0.25f);
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1, 0.25f);
  EXPECT_THAT(Take(), ElementsAre("b.stop", "m.stop"));
  EXPECT_DOUBLE_EQ(engine.ScaledTimeSinceStart() - playedAt, 1.0);
  EXPECT_EQ(target.LocalPosition(), platform::Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(ActionMultipleTest, AnEntryThatNeverCompletesHoldsTheMultiple) {
  auto& bare = Make<MyAction>("bare");
  auto& d = Make<DummyAction>("d");
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&d, &bare}));
  Watch(multiple, "m");
  multiple.PlayAction();
  Frames(30);
  EXPECT_THAT(Take(), ElementsAre("m.start"));
}

// The earlier run's subscriptions stay: each entry is then subscribed twice. Completion removes
// one subscription per entry, so a late report completes the multiple once more.
TEST_F(ActionMultipleTest, PlayedAgainItKeepsTheEarlierRunsSubscriptions) {
  auto& a = Make<TimedStep>("a");
  auto& b = Make<TimedStep>("b");
  b.seconds = 2.0f;
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&a, &b}));
  for (MyAction* step : std::initializer_list<MyAction*>{&multiple, &a, &b}) Watch(*step, step->Owner().Name());
  multiple.PlayAction();
  Frames(15, 0.1f);       // a reported at 1.0 s (count 1), b runs on
  multiple.PlayAction();  // count 0; a and b subscribed again and restarted
  EXPECT_THAT(Take(), ElementsAre("m.start", "a.start", "b.start", "a.stop", "m.start", "a.start", "b.start"));
  Frames(10, 0.1f);  // a's report reaches both its subscriptions: 1, then 2 of 2
  EXPECT_THAT(Take(), ElementsAre("a.stop", "m.stop"));
  Frames(10, 0.1f);  // b's report reaches the subscription left over: 3
  EXPECT_THAT(Take(), ElementsAre("b.stop", "m.stop"));
  EXPECT_EQ(a.StopEvent.HandlerCount(), 1u);  // the probes only
  EXPECT_EQ(b.StopEvent.HandlerCount(), 1u);
}

// A handler that plays the multiple again from inside the report that completes it.
TEST_F(ActionMultipleTest, AHandlerReplayingTheMultipleFromItsOwnCompletionIsSafe) {
  auto& a = Make<DummyAction>("a");
  auto& b = Make<TimedStep>("b");
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&a, &b}));
  StepProbe& onM = Watch(multiple, "m");
  Watch(b, "b");
  int replays = 0;
  onM.onStop = [&] {
    if (replays++ == 0) multiple.PlayAction();
  };
  multiple.PlayAction();
  Frames(10, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("m.start", "b.start", "b.stop", "m.stop", "m.start", "b.start"));
  Frames(10, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("b.stop", "m.stop"));
}

TEST_F(ActionMultipleTest, AnEmptyMultipleWritesItsErrorLineAndStillStartsAndCompletes) {
  auto& multiple = Make<ActionMultiple>("Gate");
  Watch(multiple, "m");
  multiple.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("m.start", "m.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("ActionMultiple Gate has no actions."));
}

// An empty entry is reported and counts as done, so the set entries alone complete the run.
TEST_F(ActionMultipleTest, AnEmptyEntryIsReportedAndCountsAsDone) {
  auto& a = Make<TimedStep>("a");
  auto& multiple = Make<ActionMultiple>("Gate");
  SetField(multiple, "_actions", StepList({nullptr, &a}));
  Watch(multiple, "m");
  multiple.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("m.start"));
  Frames(10, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("m.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("ActionMultiple on Gate has an empty entry 0 in _actions."));

  auto& none = Make<ActionMultiple>("Nothing");
  SetField(none, "_actions", StepList({nullptr}));
  Watch(none, "none");
  none.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("none.start", "none.stop"));
}

TEST_F(ActionMultipleTest, PlayInstantlyForwardsToEveryEntryInListOrderAndRaisesNothing) {
  auto& first = Make<DummyAction>("first");
  auto& second = Make<MyAction>("second");
  auto& multiple = Make<ActionMultiple>("m");
  SetField(multiple, "_actions", StepList({&first, nullptr, &second}));
  for (MyAction* step : std::initializer_list<MyAction*>{&multiple, &first, &second}) Watch(*step, step->Owner().Name());
  multiple.PlayInstantly();
  EXPECT_THAT(ErrorLines(), ElementsAre("Instant action for first is not defined.",
                                        "ActionMultiple on m has an empty entry 1 in _actions.",
                                        "Instant action for second is not defined."));
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
