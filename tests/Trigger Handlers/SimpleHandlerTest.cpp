#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/DummyAction.h"
#include "Trigger Handlers/SimpleHandler.h"
#include "Triggers/OnEnableTrigger.h"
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
    SetField(first, "_actions", Steps({&a, nullptr}));
    SetField(second, "_actions", Steps({&b, &a}));
    Watch(a, "a");
    Watch(b, "b");
  });
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("a.start", "a.stop", "b.start", "b.stop", "a.start", "a.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("SimpleHandler on Door has an empty entry 1 in _actions."));
}

}  // namespace
