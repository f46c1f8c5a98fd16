/*
 * Finds out when an OnEnableTrigger fires by letting it drive a SimpleHandler whose steps write to
 * the journal. Wire puts trigger and handler on one object and gives them a step that acts at the
 * firing and one that waits 0.1 s, so the journal shows both the moment of firing and whether game
 * time moves. FrameNote adds the frame numbers against which that moment is placed. The cases
 * change the time scale, the object's activation and the trigger's enabled flag.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "Actions/DummyAction.h"
#include "Trigger Handlers/SimpleHandler.h"
#include "Triggers/OnEnableTrigger.h"
#include "support/Steps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Notes the frame's per-frame pass in the journal, to place the trigger after it.
class FrameNote : public platform::Script {
 public:
  // Has to be set before the first frame, since OnFrame uses it without a check.
  Journal* journal = nullptr;

 protected:
  void OnFrame() override { journal->Add("frame " + std::to_string(platform::Time::FrameCount())); }
};

class OnEnableTriggerTest : public StepTest {
 protected:
  // A trigger with a handler on `object`, playing an instant step and a delayed one.
  void Wire(platform::SceneObject& object) {
    object.AddComponent<OnEnableTrigger>();
    auto& handler = object.AddComponent<SimpleHandler>();
    auto& now = Make<DummyAction>("now");
    auto& later = Make<DummyAction>("later");
    // As long as one 0.1 s frame, so at normal time scale `later` plays one frame after `now`.
    SetField(later, "_playDelay", 0.1f);
    SetField(handler, "_actions", StepList({&now, &later}));
    Watch(now, "now");
    Watch(later, "later");
  }
};

TEST_F(OnEnableTriggerTest, ItFiresOnceAfterThePerFrameWorkOfTheFirstFrame) {
  Build([&](platform::Engine&) {
    Make<FrameNote>("note").journal = &journal;
    Wire(engine.CreateObject("door"));
  });
  Frames(3, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("frame 1", "now.start", "now.stop", "frame 2", "later.start", "later.stop",
                                  "frame 3"));
}

// On the paused menu the trigger still fires: instant steps act, delays wait for the game.
TEST_F(OnEnableTriggerTest, AtTimeScaleZeroItFiresAndOnlyTheWaitingStepsWait) {
  Build([&](platform::Engine&) { Wire(engine.CreateObject("door")); });
  engine.SetTimeScale(0.0f);
  Frames(5, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("now.start", "now.stop"));
  engine.SetTimeScale(1.0f);
  // The five frames at time scale zero took nothing off the delay; this one frame covers its whole
  // 0.1 s.
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("later.start", "later.stop"));
}

TEST_F(OnEnableTriggerTest, OnAnObjectInactiveAtLoadItFiresAfterActivationAndNeverAgain) {
  platform::SceneObject* door = nullptr;
  Build([&](platform::Engine&) {
    door = &engine.CreateObject("door");
    door->SetActive(false);
    Wire(*door);
  });
  Frames(3, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  door->SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("now.start", "now.stop"));
  // `later` sits on an object of its own, so switching the door off and on does not cancel its
  // wait. A second firing would show up as another `now.start`.
  door->SetActive(false);
  door->SetActive(true);
  Frames(5, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("later.start", "later.stop"));
}

// Activated from a per-frame hook, it gets its first frame, and so its check, in the next frame.
TEST_F(OnEnableTriggerTest, ActivatedDuringAFrameItFiresAtTheEndOfTheNextFramesPerFrameWork) {
  platform::SceneObject* door = nullptr;
  Build([&](platform::Engine&) {
    Make<FrameNote>("note").journal = &journal;
    auto& hook = Make<FrameHook>("hook");
    door = &engine.CreateObject("door");
    door->SetActive(false);
    Wire(*door);
    hook.onFrame = [&hook, door] {
      hook.onFrame = nullptr;
      door->SetActive(true);
    };
  });
  Frames(3, 0.1f);
  EXPECT_THAT(Take(), ElementsAre("frame 1", "frame 2", "now.start", "now.stop", "frame 3", "later.start",
                                  "later.stop"));
}

TEST_F(OnEnableTriggerTest, ItWaitsWhileDisabledAndFiresOnceEnabled) {
  OnEnableTrigger* trigger = nullptr;
  Build([&](platform::Engine&) {
    auto& door = engine.CreateObject("door");
    Wire(door);
    trigger = door.Find<OnEnableTrigger>();
    // Disabled while still inside Build, before a frame could let it fire.
    trigger->SetEnabled(false);
  });
  Frames(3, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
  trigger->SetEnabled(true);
  Frames(1, 0.1f);
  // `later` is absent because its delay only began with this firing.
  EXPECT_THAT(Take(), ElementsAre("now.start", "now.stop"));
}

}  // namespace
