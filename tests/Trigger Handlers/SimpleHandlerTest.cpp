#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/DummyAction.h"
#include "Actions/MarkerAction.h"
#include "Trigger Handlers/SimpleHandler.h"
#include "Triggers/OnEnableTrigger.h"
#include "Triggers/OnPlayerEnterTrigger.h"
#include "Triggers/PlayerVolumes.h"
#include "support/Steps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using SimpleHandlerTest = StepTest;

// A step is not a trigger: a handler beside one alone has nothing to listen to.
TEST_F(SimpleHandlerTest, WithoutATriggerOnItsObjectItSaysSoAndStaysIdle) {
  Build([&](platform::Engine&) {
    auto& gate = Make<DummyAction>("Gate");
    gate.Owner().AddComponent<SimpleHandler>();
  });
  Frames(2);
  EXPECT_THAT(ErrorLines(), ElementsAre("SimpleHandler on Gate finds no trigger on its object."));
}

TEST_F(SimpleHandlerTest, TwoHandlersOnOneTriggerPlayInCreationOrderAndSkipAnEmptyEntry) {
  Build([&](platform::Engine&) {
    auto& door = engine.CreateObject("Door");
    door.AddComponent<OnEnableTrigger>();
    auto& first = door.AddComponent<SimpleHandler>();
    auto& second = door.AddComponent<SimpleHandler>();
    auto& a = Make<DummyAction>("a");
    auto& b = Make<DummyAction>("b");
    SetField(first, "_actions", StepList({&a, nullptr}));
    SetField(second, "_actions", StepList({&b, &a}));
    Watch(a, "a");
    Watch(b, "b");
  });
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("a.start", "a.stop", "b.start", "b.stop", "a.start", "a.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("SimpleHandler on Door has an empty entry 1 in _actions."));
}

// A marker step in a level without an interface manager: it reports the missing service and
// completes, and neither the rest of its list nor the trigger's next handler is lost.
TEST_F(SimpleHandlerTest, AStepWithoutItsServiceCompletesAndTheOtherHandlersStillPlay) {
  Build([&](platform::Engine&) {
    auto& start = engine.CreateObject("Start");
    start.AddComponent<OnEnableTrigger>();
    auto& first = start.AddComponent<SimpleHandler>();
    auto& second = start.AddComponent<SimpleHandler>();
    auto& mark = Make<MarkerAction>("Mark");
    SetField(mark, "_target", &engine.CreateObject("Target").GetTransform());
    auto& a = Make<DummyAction>("a");
    auto& b = Make<DummyAction>("b");
    SetField(first, "_actions", StepList({&mark, &a}));
    SetField(second, "_actions", StepList({&b}));
    Watch(mark, "mark");
    Watch(a, "a");
    Watch(b, "b");
  });
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("mark.start", "mark.stop", "a.start", "a.stop", "b.start", "b.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("MarkerAction on Mark finds no UIManager in the level."));
}

using SimpleHandlerOnVolumeTest = PlayerVolumeTest;

// Walking in, out and in again: a one-time handler plays its list at the first entry only.
TEST_F(SimpleHandlerOnVolumeTest, AOneTimeHandlerPlaysOnceAndAnotherAtEveryEntry) {
  platform::SceneObject* player = nullptr;
  Build([&](platform::Engine&) {
    auto& in = Volume<OnPlayerEnterTrigger>("In");
    Handler(in, "once", true);
    Handler(in, "every", false);
    player = &Walker("player");
  });
  Frames(1, kStep);
  for (int entry = 0; entry < 3; ++entry) {
    Walk(*player, kInside);
    Walk(*player, kOutside);
  }
  EXPECT_THAT(Take(), ElementsAre("once.start", "once.stop", "every.start", "every.stop",  //
                                  "every.start", "every.stop", "every.start", "every.stop"));
}

// A firing while the list is still running plays it again, restarting its steps.
TEST_F(SimpleHandlerOnVolumeTest, AFiringWhileTheListRunsRestartsItsSteps) {
  platform::SceneObject* player = nullptr;
  TimedStep* slow = nullptr;
  Build([&](platform::Engine&) {
    auto& in = Volume<OnPlayerEnterTrigger>("In");
    auto& handler = in.AddComponent<SimpleHandler>();
    slow = &Make<TimedStep>("slow");
    slow->seconds = 0.1f;
    SetField(handler, "_actions", StepList({slow}));
    Watch(*slow, "slow");
    player = &Walker("player");
  });
  Frames(1, kStep);
  Walk(*player, kInside);
  Walk(*player, kOutside);
  Walk(*player, kInside);
  Frames(10, kStep);
  EXPECT_THAT(Take(), ElementsAre("slow.start", "slow.start", "slow.stop"));
}

}  // namespace
