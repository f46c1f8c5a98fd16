/*
 * Checks an object that is used by pressing interact while pointing at it, and that may require a
 * certain kind of object in the hands. LoadSocket builds a level with one such socket, whose use,
 * refusal and reset lists each hold a single step watched by a probe. A test sets what the hands
 * hold, presses, and asks Plays which lists ran; the probes and Plays share the journal, and
 * reading it empties it. The remaining checks look at the glow, the marker, the service calls and
 * the trace lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Actions/DummyAction.h"
#include "Int Objects/UsableObject.h"
#include "support/PointingLevel.h"
#include "support/Steps.h"
#include "support/TraceRecorder.h"

using platform::Engine;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// "Socket" (kind lamp) straight ahead with its glow and a world marker; each of its three step
// lists holds one watched step: "use", "refuse" and "reset".
class UsableObjectTest : public PointingLevelTest {
 protected:
  // May be called several times in a test, once per case. `required` may be null, which means that
  // nothing is needed. The hands are filled by the test afterwards, if at all.
  void LoadSocket(ObjectData* required, PointingShape shape = {}) {
    // The pointers belong to the level loaded before; they must go before the build below adds the
    // new ones.
    steps_.clear();
    LoadPointingLevel(
        [&](Engine& e) {
          socket = &Interactive<UsableObject>(e, "Socket", *lamp, Vector3(0.0f, kEyeHeight, 2.0f));
          glow = &e.CreateObject("Socket glow");
          SetField(*socket, "_linkedHighlight", glow);
          SetField(*socket, "_requiredObject", required);
          SetField(*socket, "_useActions", StepList({Step(e, "use")}));
          SetField(*socket, "_noRequirementsActions", StepList({Step(e, "refuse")}));
          SetField(*socket, "_resetActions", StepList({Step(e, "reset")}));
        },
        shape);
    // Gives the use a marker to take away. Without it the checks that no target is marked would
    // pass for a socket that never touches its marker.
    markersController->ShowMarker(socket->OwnTransform(), WorldMarkerType::DefaultTarget, 0.0f);
    // The step's object name becomes the probe's label, so the "use" step is journalled as
    // "use.start".
    for (DummyAction* step : steps_) probes_.push_back(std::make_unique<StepProbe>(*step, journal, step->Owner().Name()));
  }

  // The step reports of the presses, start events only.
  std::vector<std::string> Plays() {
    std::vector<std::string> out;
    for (const std::string& entry : journal.entries) {
      // Six is the length of ".start": "refuse.start" gives "refuse". Other events of a step are
      // left out.
      if (entry.ends_with(".start")) out.push_back(entry.substr(0, entry.size() - 6));
    }
    // Emptied so that the next call lists only what was played since this one.
    journal.Clear();
    return out;
  }

  UsableObject* socket = nullptr;
  platform::SceneObject* glow = nullptr;
  // A separate asset with the id "key", which shows that kinds are compared by id and not by
  // address.
  std::unique_ptr<ObjectData> keyTwin = MakeObjectKind("key", "key_name");

 private:
  // Also notes the step in `steps_`, from which LoadSocket makes the probes once the level stands.
  DummyAction* Step(Engine& e, const std::string& name) {
    steps_.push_back(&e.CreateObject(name).AddComponent<DummyAction>());
    return steps_.back();
  }

  std::vector<DummyAction*> steps_;
  std::vector<std::unique_ptr<StepProbe>> probes_;
};

TEST_F(UsableObjectTest, TheRequirementIsMetByAKindWithTheSameIdOrByNoRequirementAtAll) {
  struct Case {
    const char* name;
    ObjectData* required;
    ObjectData* held;
    const char* played;
  };
  const Case cases[] = {
      {"key required, empty hands", key.get(), nullptr, "refuse"},
      {"key required, fuse held", key.get(), fuse.get(), "refuse"},
      {"key required, key held", key.get(), key.get(), "use"},
      {"key required, another asset with the Id key held", key.get(), keyTwin.get(), "use"},
      {"no requirement, empty hands", nullptr, nullptr, "use"},
      {"no requirement, fuse held", nullptr, fuse.get(), "use"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSocket(c.required);
    // Null stands for empty hands: the call takes an object, so it is left out rather than given a
    // null to dereference.
    if (c.held) character->SetObjectInHands(*c.held);
    PressInteract();
    EXPECT_THAT(Plays(), ElementsAre(c.played));
  }
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(UsableObjectTest, EveryRefusedPressPlaysTheNoRequirementStepsAgainAndChangesNothingElse) {
  LoadSocket(key.get());
  PressInteract();
  // A refusal must not mark the socket as used, or this second press would play nothing and the
  // press with the key further down would not work.
  PressInteract();
  EXPECT_THAT(Plays(), ElementsAre("refuse", "refuse"));
  EXPECT_TRUE(glow->ActiveSelf());
  EXPECT_THAT(MarkedTargets(), ElementsAre(&socket->OwnTransform()));
  EXPECT_THAT(ServiceCalls(), IsEmpty());
  character->SetObjectInHands(*key);
  PressInteract();
  EXPECT_THAT(Plays(), ElementsAre("use"));
}

// The report names the socket's own kind; the key stays held and listed.
TEST_F(UsableObjectTest, AUseSwitchesTheGlowAndMarkerOffAsksForAnAdvertAndReportsItsOwnKind) {
  LoadSocket(key.get());
  // Picks the key up instead of just putting it in the hands, so that it is also listed in the
  // first inventory slot, which is checked at the end.
  character->OnPickupObject(*key);
  PressInteract();
  EXPECT_THAT(Plays(), ElementsAre("use"));
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_THAT(MarkedTargets(), IsEmpty());
  EXPECT_THAT(ServiceCalls(), ElementsAre("interstitial ObjectUsed",
                                       "ObjectUsed objectName=lamp"));
  EXPECT_EQ(character->Inventory().ObjectInHands(), key.get());
  EXPECT_EQ(slots[0]->Info(), key.get());
}

TEST_F(UsableObjectTest, OnceUsedItIgnoresPressesUntilResetThenCanBeUsedAgainWithGlowAndMarkerStillHidden) {
  LoadSocket(nullptr);
  PressInteract();
  PressInteract();
  // One "use" for two presses: the second played neither the use nor the refusal steps.
  EXPECT_THAT(Plays(), ElementsAre("use"));
  // Plays the reset steps and lets the socket be used again, but does not bring back the glow or
  // the marker.
  socket->ResetUsed();
  EXPECT_THAT(Plays(), ElementsAre("reset"));
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_THAT(MarkedTargets(), IsEmpty());
  PressInteract();
  EXPECT_THAT(Plays(), ElementsAre("use"));
}

TEST_F(UsableObjectTest, WithoutTheAdvertAndAnalyticsServicesAUseStillPlaysItsSteps) {
  // Leaves both services out of the level; the use must go through without them and without an
  // error line.
  LoadSocket(nullptr, {.services = false});
  PressInteract();
  EXPECT_THAT(Plays(), ElementsAre("use"));
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_THAT(ServiceCalls(), IsEmpty());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// A use or a refusal is told before the steps it plays, with what the hands hold or need.
TEST_F(UsableObjectTest, EachPressTellsTheUseOrTheRefusalItWasAndOnlyThat) {
  struct Case {
    const char* name;
    ObjectData* required;
    ObjectData* held;
    int presses;
    std::vector<std::string> told;
  };
  // The name in brackets is the required kind, not the held one: with the fuse in hand the refusal
  // still says "key". Without a requirement and with empty hands it is "nothing", and the second
  // press tells nothing because the socket is already used.
  const Case cases[] = {
      {"key required, empty hands, twice", key.get(), nullptr, 2,
       {"use refused 'Socket' (key)", "step started 'refuse'", "use refused 'Socket' (key)", "step started 'refuse'"}},
      {"key required, fuse held", key.get(), fuse.get(), 1, {"use refused 'Socket' (key)", "step started 'refuse'"}},
      {"key required, key held", key.get(), key.get(), 1, {"object used 'Socket' (key)", "step started 'use'"}},
      {"no requirement, empty hands, twice: used once", nullptr, nullptr, 2,
       {"object used 'Socket' (nothing)", "step started 'use'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSocket(c.required);
    if (c.held) character->SetObjectInHands(*c.held);
    // Started after the level is loaded and the hands are filled, so only the presses are
    // recorded.
    const TraceRecorder trace;
    for (int i = 0; i < c.presses; ++i) PressInteract();
    EXPECT_EQ(trace.Of({"object used", "use refused", "step started"}), c.told);
  }
}

// The prompt is hidden in every frame that points at nothing; only the first of them tells.
TEST_F(UsableObjectTest, ThePromptIsToldAsItShowsANameAndAsItGoesNotWhileItStays) {
  // Started before the level loads, so that a prompt shown during loading is recorded as well.
  const TraceRecorder trace;
  LoadSocket(nullptr);
  Frames(3);
  // Behind the player, at eye height: the view leaves the socket and points at nothing.
  LookAt(Vector3(0.0f, kEyeHeight, -2.0f));
  Frames(3);
  LookAt(socket->OwnTransform().Position());
  Frames(2);
  // Eight frames are asked for after loading but only three lines are told, one for each change.
  // Coming back to the same socket counts as a new showing.
  EXPECT_THAT(trace.Of({"prompt"}), ElementsAre("prompt shown 'Game Panel' (Lamp)", "prompt hidden 'Game Panel'",
                                                "prompt shown 'Game Panel' (Lamp)"));
}

}  // namespace
