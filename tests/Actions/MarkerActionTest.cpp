/*
 * Checks a step that puts a marker on a target or, with _disable set, takes it away. Each test
 * builds steps on their own engine objects, plays them, then compares the marked targets, the
 * journaled events or the logged error lines. The two target transforms are filled in while the
 * level loads, so steps that use them can be made only after SetUp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actions/MarkerAction.h"
#include "support/PointingLevel.h"
#include "support/Steps.h"

using platform::Engine;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Two targets far apart; the steps show and hide markers on them.
class MarkerActionTest : public PointingLevelTest {
 protected:
  void SetUp() override {
    PointingLevelTest::SetUp();
    LoadPointingLevel([&](Engine& e) {
      gate = &e.CreateObject("Gate").GetTransform();
      gate->SetPosition(Vector3(0.0f, 0.0f, 300.0f));
      well = &e.CreateObject("Well").GetTransform();
      well->SetPosition(Vector3(5.0f, 0.0f, 5.0f));
    });
  }

  // Every call creates another object, so several steps can act on one target. The object's name
  // matters because the error lines quote it. A null target is accepted and sets up the
  // missing-target case.
  MarkerAction& Step(const std::string& name, platform::Transform* target, bool disable) {
    auto& step = engine.CreateObject(name).AddComponent<MarkerAction>();
    SetField(step, "_target", target);
    SetField(step, "_disable", disable);
    return step;
  }

  platform::Transform* gate = nullptr;
  platform::Transform* well = nullptr;
};

TEST_F(MarkerActionTest, ShowsADefaultMarkerWithoutDistanceLimitBetweenItsEvents) {
  MarkerAction& mark = Step("Mark gate", gate, false);
  std::vector<std::size_t> marked;
  StepProbe probe(mark, journal, "mark");
  // Counting inside each raise pins the order: 0 at start and 1 at stop mean the marker appears
  // between the two events.
  probe.onStart = [&] { marked.push_back(MarkedTargets().size()); };
  probe.onStop = [&] { marked.push_back(MarkedTargets().size()); };
  mark.PlayAction();
  EXPECT_THAT(journal.entries, ElementsAre("mark.start", "mark.stop"));
  EXPECT_THAT(marked, ElementsAre(0u, 1u));
  EXPECT_THAT(MarkedTargets(), ElementsAre(gate));
  EXPECT_EQ(markerIcons[0]->GetSprite(), &targetIcon);
  Frames(1);
  EXPECT_TRUE(markerViews[0]->ActiveSelf());  // 300 units away and still shown
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(MarkerActionTest, HidesOnlyItsTargetsMarkerAndAnUnmarkedTargetChangesNothing) {
  Step("Mark gate", gate, false).PlayAction();
  Step("Mark well", well, false).PlayAction();
  Step("Unmark well", well, true).PlayAction();
  EXPECT_THAT(MarkedTargets(), ElementsAre(gate));
  // The well has no marker by now, so this removal must leave the gate's marker alone and log
  // nothing.
  Step("Unmark well again", well, true).PlayAction();
  EXPECT_THAT(MarkedTargets(), ElementsAre(gate));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(MarkerActionTest, HasNoInstantForm) {
  MarkerAction& mark = Step("Mark gate", gate, false);
  // The target is valid here, so the empty marker list comes from the missing instant form.
  mark.PlayInstantly();
  EXPECT_THAT(MarkedTargets(), IsEmpty());
  EXPECT_THAT(ErrorLines(), ElementsAre("Instant action for Mark gate is not defined."));
}

TEST_F(MarkerActionTest, AMissingTargetIsReportedAndTheStepStillCompletes) {
  MarkerAction& mark = Step("Mark nothing", nullptr, false);
  StepProbe probe(mark, journal, "mark");
  mark.PlayAction();
  EXPECT_THAT(journal.entries, ElementsAre("mark.start", "mark.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("MarkerAction on Mark nothing has no _target."));
}

}  // namespace
