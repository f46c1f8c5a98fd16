// The run shared by the seven animated kinds, checked on every kind.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Actions/AnimatedSteps.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using EasedRoutineTest = AnimatedStepTest;

// A run with a steady time step of 0.25 s: the physics kind gets one physics step per frame.
constexpr float kStep = 0.25f;

TEST_F(EasedRoutineTest, WithAnimTimeZeroTheEndStateAndStopEventComeInsidePlayAction) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    SetField(*kind.step, "_animTime", 0.0f);
    StepProbe& probe = Watch(*kind.step, "s");
    probe.onStart = kind.expectUntouched;
    probe.onStop = kind.expectEnd;
    kind.step->PlayAction();
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    EXPECT_EQ(kind.step->RunningRoutineCount(), 0);
  }
}

// Played inside a frame's per-frame pass: the first pass (f = 0) runs inside Play, the second at
// that frame's end, so the starting frame counts twice. The physics kind advances at the next
// physics steps instead, one frame later. The fifth pass writes the end value and completes.
TEST_F(EasedRoutineTest, BlendsAtAQuarterStepsAndEndsExactlyOnTheFifthPass) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    engine.SetFixedStepTime(kStep);
    Watch(*kind.step, "s");
    auto& hook = Make<FrameHook>("hook");
    hook.onFrame = [&] {
      hook.onFrame = nullptr;
      kind.step->PlayAction();
      kind.expectAt(0.0f);
    };
    Frames(1, kStep);
    EXPECT_THAT(Take(), ElementsAre("s.start"));
    const float lag = kind.physicsClock ? 1.0f : 0.0f;
    for (int pass = 1; pass <= 3; ++pass) {
      kind.expectAt(0.25f * (static_cast<float>(pass) - lag));
      Frames(1, kStep);
    }
    if (kind.physicsClock) {
      kind.expectAt(0.75f);
      Frames(1, kStep);
    }
    kind.expectEnd();
    EXPECT_THAT(Take(), ElementsAre("s.stop"));
    Frames(3, kStep);
    EXPECT_THAT(Take(), IsEmpty());
    kind.expectEnd();
  }
}

struct CurveCase {
  const char* name;
  platform::Curve ease;
  // The blend at the passes with f = 0, 0.25, 0.5, 0.75.
  float blends[4];
};

// The curve shapes the blend, clamped to 0..1: never past the end nor behind the start, and a
// curve that starts above 0 moves the target inside Play.
TEST_F(EasedRoutineTest, TheCurveShapesTheBlendClampedToZeroOne) {
  const CurveCase cases[] = {
      {"overshooting both ways", platform::Curve::Linear(0.0f, -1.0f, 1.0f, 3.0f), {0.0f, 0.0f, 1.0f, 1.0f}},
      {"starting half-way", platform::Curve::Linear(0.0f, 0.5f, 1.0f, 1.0f), {0.5f, 0.625f, 0.75f, 0.875f}},
      {"falling below the start", platform::Curve::Linear(0.0f, 0.0f, 1.0f, -2.0f), {0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const CurveCase& c : cases) {
    for (Builder builder : AllKinds()) {
      AnimatedKind kind = Fresh(builder);
      SCOPED_TRACE(kind.name + ", " + c.name);
      engine.SetFixedStepTime(kStep);
      SetField(*kind.step, "_ease", c.ease);
      Watch(*kind.step, "s");
      Frames(1, kStep);
      kind.step->PlayAction();
      for (float blend : c.blends) {
        kind.expectAt(blend);
        Frames(1, kStep);
      }
      kind.expectEnd();
      EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    }
  }
}

TEST_F(EasedRoutineTest, PlayedAgainPartWayItStartsFromThePoseThenAndTakesTheFullTime) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    engine.SetFixedStepTime(kStep);
    Watch(*kind.step, "s");
    Frames(1, kStep);
    kind.step->PlayAction();
    Frames(2, kStep);
    kind.step->PlayAction();
    kind.expectAt(0.5f);  // the new run's first pass keeps the part-way pose
    EXPECT_EQ(kind.step->RunningRoutineCount(), 1);
    Frames(3, kStep);
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.start"));
    Frames(1, kStep);
    kind.expectEnd();
    EXPECT_THAT(Take(), ElementsAre("s.stop"));
  }
}

// At time scale 0 the passes go on but the timer stands, so the pose holds (the pass right after
// the change still uses the time taken off before it); the physics kind gets no passes at all.
TEST_F(EasedRoutineTest, AtTimeScaleZeroThePoseHoldsUntilTimeRunsAgain) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    engine.SetFixedStepTime(kStep);
    Watch(*kind.step, "s");
    Frames(1, kStep);
    kind.step->PlayAction();
    Frames(1, kStep);
    engine.SetTimeScale(0.0f);
    const float held = kind.physicsClock ? 0.25f : 0.5f;
    Frames(1, kStep);
    kind.expectAt(held);
    Frames(10, kStep);
    kind.expectAt(held);
    EXPECT_THAT(Take(), ElementsAre("s.start"));
    engine.SetTimeScale(1.0f);
    Frames(2, kStep);
    EXPECT_THAT(Take(), IsEmpty());
    Frames(1, kStep);
    kind.expectEnd();
    EXPECT_THAT(Take(), ElementsAre("s.stop"));
  }
}

// PlayInstantly puts the end state, raises nothing and leaves a running run alone: its next pass
// overwrites the end state and it completes as usual. A kind without an instant form says so.
TEST_F(EasedRoutineTest, PlayInstantlyPutsTheEndStateAndLeavesARunningRunAlone) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    engine.SetFixedStepTime(kStep);
    Watch(*kind.step, "s");
    kind.step->PlayInstantly();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(kind.step->RunningRoutineCount(), 0);
    if (!kind.instantForm) {
      kind.expectUntouched();
      EXPECT_THAT(ErrorLines(), ElementsAre("Instant action for " + kind.name + " is not defined."));
      continue;
    }
    EXPECT_THAT(ErrorLines(), IsEmpty());
    kind.expectEnd();

    AnimatedKind run = Fresh(builder);
    engine.SetFixedStepTime(kStep);
    Watch(*run.step, "s");
    Frames(1, kStep);
    run.step->PlayAction();
    Frames(1, kStep);
    run.step->PlayInstantly();
    run.expectEnd();
    Frames(1, kStep);
    run.expectAt(0.5f);
    Frames(2, kStep);
    run.expectEnd();
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  }
}

// Routines cannot run on an inactive object, and the end state is written by the routine: the
// target stays as it is and StopEvent never comes, even with _animTime 0.
TEST_F(EasedRoutineTest, OnAnInactiveObjectItStartsButNeverMovesOrCompletes) {
  for (float animTime : {0.0f, 1.0f}) {
    for (Builder builder : AllKinds()) {
      AnimatedKind kind = Fresh(builder);
      SCOPED_TRACE(kind.name + " with _animTime " + std::to_string(animTime));
      SetField(*kind.step, "_animTime", animTime);
      Watch(*kind.step, "s");
      kind.step->Owner().SetActive(false);
      kind.step->PlayAction();
      kind.step->Owner().SetActive(true);
      Frames(10, kStep);
      kind.expectUntouched();
      EXPECT_THAT(Take(), ElementsAre("s.start"));
    }
  }
}

// A step that is left without a transform says which one and completes, so its chain goes on.
TEST_F(EasedRoutineTest, AMissingTransformIsReportedAndTheStepCompletes) {
  for (Builder builder : AllKinds()) {
    for (const std::string& field : Fresh(builder).references) {
      AnimatedKind kind = Fresh(builder);
      SCOPED_TRACE(kind.name + " without " + field);
      SetField(*kind.step, field, static_cast<platform::Object*>(nullptr));
      Watch(*kind.step, "s");
      kind.step->PlayAction();
      EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
      const std::string line = kind.name + " on " + kind.name + " has no " + field + ".";
      EXPECT_THAT(ErrorLines(), ElementsAre(line));
      if (kind.instantForm) {
        kind.step->PlayInstantly();
        EXPECT_THAT(ErrorLines(), ElementsAre(line, line));
      }
    }
  }
}

TEST_F(EasedRoutineTest, ATargetDestroyedDuringTheRunIsReportedAndTheStepCompletes) {
  AnimatedKind kind = Fresh(&AnimatedStepTest::AnimTransformDummy);
  Watch(*kind.step, "s");
  kind.step->PlayAction();
  Frames(1, kStep);
  for (platform::SceneObject* root : engine.Roots()) {
    if (root->Name() == "marker") engine.Destroy(*root);
  }
  Frames(1, kStep);
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  EXPECT_THAT(ErrorLines(), ElementsAre("AnimTransformDummyAction on AnimTransformDummyAction has no _endPointDummy."));
}

// Without a curve the blend stays at 0; the end value still comes on time.
TEST_F(EasedRoutineTest, AMissingCurveIsReportedAndTheTargetJumpsAtTheEnd) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    engine.SetFixedStepTime(kStep);
    SetField(*kind.step, "_ease", platform::Curve{});
    Watch(*kind.step, "s");
    Frames(1, kStep);
    kind.step->PlayAction();
    Frames(3, kStep);
    kind.expectAt(0.0f);
    Frames(1, kStep);
    kind.expectEnd();
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    EXPECT_THAT(ErrorLines(), ElementsAre(kind.name + " on " + kind.name + " has no easing curve in _ease."));
  }
}

// Re-entrancy inside the routine: the final pass raises StopEvent, whose handler plays the step
// again (the running routine is ended once it returns) or deactivates the step's object.
TEST_F(EasedRoutineTest, AHandlerOfTheFinalPassMayReplayTheStepOrDeactivateItsObject) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    SCOPED_TRACE(kind.name);
    engine.SetFixedStepTime(kStep);
    StepProbe& probe = Watch(*kind.step, "s");
    int stops = 0;
    probe.onStop = [&] {
      if (++stops == 1) kind.step->PlayAction();
      if (stops == 2) kind.step->Owner().SetActive(false);
    };
    Frames(1, kStep);
    kind.step->PlayAction();
    Frames(4, kStep);
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop", "s.start"));
    EXPECT_EQ(kind.step->RunningRoutineCount(), 1);
    kind.expectAt(1.0f);  // the new run starts from the end pose
    Frames(4, kStep);
    EXPECT_THAT(Take(), ElementsAre("s.stop"));
    EXPECT_EQ(kind.step->RunningRoutineCount(), 0);
    kind.expectEnd();
  }
}

// Sixty frame times of 1/60 s sum to a hair under 1 in floats; the run still ends on time, in
// the end-of-frame pass of its 60th frame (the starting frame counts twice), as a 1 s wait begun
// in the frame before it would.
TEST_F(EasedRoutineTest, AtSixtyFramesASecondAOneSecondRunEndsInItsSixtiethFrame) {
  for (Builder builder : AllKinds()) {
    AnimatedKind kind = Fresh(builder);
    if (kind.physicsClock) continue;
    SCOPED_TRACE(kind.name);
    SetField(*kind.step, "_animTime", 1.0f);
    Watch(*kind.step, "s");
    auto& hook = Make<FrameHook>("hook");
    hook.onFrame = [&] {
      hook.onFrame = nullptr;
      kind.step->PlayAction();
    };
    Frames(60, 1.0f / 60.0f);
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  }
}

}  // namespace
