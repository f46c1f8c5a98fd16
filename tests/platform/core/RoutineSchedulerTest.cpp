/*
 * Drives the routine scheduler by calling its passes directly, to pin down when a routine resumes,
 * when its frame is destroyed and when it stops counting as running. A routine started on the
 * owner runs to its first wait and then moves on only in a pass that the test calls. FrameEnd
 * locals write the frame's destruction into the same journal as the steps, so one list shows their
 * order. The parameterized part pairs one wait with one pass per row.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <ostream>
#include <string>

#include "platform/core/RoutineScheduler.h"
#include "support/CorePartsTest.h"
#include "support/EngineTest.h"

using platform::Routine;
using platform::WaitKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Owner : public platform::Script {};

// Notes when a routine's frame is destroyed: its locals' destructors run then.
struct FrameEnd {
  Journal* journal;
  const char* name;
  ~FrameEnd() { journal->Add(std::string(name) + " frame destroyed"); }
};

class RoutineSchedulerTest : public CorePartsTest {
 protected:
  void SetUp() override {
    CorePartsTest::SetUp();
    owner = &scene.CreateObject("Owner", nullptr).AddComponent<Owner>();
    scene.Start();
  }

  Owner* owner = nullptr;
  Journal journal;
};

TEST_F(RoutineSchedulerTest, StoppedFromInsideItFinishesItsStepAndItsFrameGoesAtTheSuspension) {
  platform::RoutineHandle self;
  // The closure is a named local because a coroutine lambda reaches its captures through the
  // closure object, not through its own frame. Called on a temporary, it would resume with a
  // dangling closure.
  auto routine = [&]() -> Routine {
    FrameEnd end{&journal, "self"};
    co_await platform::EndOfFrame();
    routines.Stop(*owner, self.serial);
    journal.Add("rest of the step");
    co_await platform::EndOfFrame();
    journal.Add("never");
  };
  // The handle is assigned only when Start returns, after the first step. The routine therefore
  // waits once before it reads self.serial.
  self = routines.Start(*owner, routine());
  routines.ResumeWaitingFor(WaitKind::EndOfFrame);
  EXPECT_THAT(journal.entries, ElementsAre("rest of the step", "self frame destroyed"));
  EXPECT_EQ(owner->RunningRoutineCount(), 0);
  // A second pass shows that the co_await after the stop left nothing waiting: "never" stays out
  // and the frame is not destroyed twice.
  routines.ResumeWaitingFor(WaitKind::EndOfFrame);
  EXPECT_THAT(journal.entries, ElementsAre("rest of the step", "self frame destroyed"));
}

TEST_F(RoutineSchedulerTest, StoppingAllFromInsideAFinalStepEndsTheSiblingsAtOnceAndEachRoutineOnce) {
  auto sibling = [&]() -> Routine {
    FrameEnd end{&journal, "sibling"};
    co_await platform::NextPhysicsStep();
    journal.Add("sibling rest");
  };
  auto stopper = [&]() -> Routine {
    FrameEnd end{&journal, "stopper"};
    co_await platform::EndOfFrame();
    // Serial 0 stops all routines of the owner, the caller included. The sibling is suspended, so
    // its frame goes inside this call; the stopper is still executing, so its frame lasts until it
    // returns.
    routines.Stop(*owner, 0);
    journal.Add("stopper returns");
  };
  routines.Start(*owner, sibling());
  routines.Start(*owner, stopper());
  routines.ResumeWaitingFor(WaitKind::EndOfFrame);
  routines.ResumeWaitingFor(WaitKind::PhysicsStep);
  EXPECT_THAT(journal.entries, ElementsAre("sibling frame destroyed", "stopper returns", "stopper frame destroyed"));
  EXPECT_EQ(owner->RunningRoutineCount(), 0) << "a routine stopped and returning in one step is counted off once";
}

TEST_F(RoutineSchedulerTest, AConditionThatThrowsIsReportedOnceAndEndsItsRoutine) {
  int asked = 0;
  auto waiting = [&]() -> Routine {
    co_await platform::Until([&]() -> bool {
      ++asked;
      throw std::runtime_error("no answer");
    });
    journal.Add("never");
  };
  routines.Start(*owner, waiting());
  // The condition is asked in this pass and throws. The pass for frame 2 must not ask it again,
  // which is why asked stays at 1.
  routines.ResumeDue(1, 0.1f, 0.1f);
  routines.ResumeDue(2, 0.1f, 0.1f);
  EXPECT_EQ(asked, 1);
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Error),
              ElementsAre("Exception in routine condition of Owner on 'Owner': no answer"));
  EXPECT_THAT(journal.entries, IsEmpty());
  EXPECT_EQ(owner->RunningRoutineCount(), 0);
}

// One pass of the scheduler, as the frame calls it.
using Pass = std::function<void(platform::RoutineScheduler&)>;

void EndOfFramePass(platform::RoutineScheduler& r) { r.ResumeWaitingFor(WaitKind::EndOfFrame); }
void PhysicsPass(platform::RoutineScheduler& r) { r.ResumeWaitingFor(WaitKind::PhysicsStep); }
// The seconds pass of the frame after the wait began, with these frame times.
Pass SecondsPass(float scaled, float real) {
  return [=](platform::RoutineScheduler& r) { r.ResumeDue(1, scaled, real); };
}

struct WaitRow {
  std::string name;
  std::function<platform::detail::WaitAwaiter()> wait;
  Pass pass;
  bool resumes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const WaitRow& row, std::ostream* out) { *out << row.name; }

class WaitPassTest : public RoutineSchedulerTest, public ::testing::WithParamInterface<WaitRow> {};

TEST_P(WaitPassTest, APassResumesOnlyTheWaitsThatAreItsOwnAndDue) {
  const WaitRow& row = GetParam();
  bool resumed = false;
  auto routine = [&]() -> Routine {
    co_await row.wait();
    resumed = true;
  };
  routines.Start(*owner, routine());
  row.pass(routines);
  EXPECT_EQ(resumed, row.resumes);
  // A resumed routine has no further wait and runs to its end, so it is counted off; one passed
  // over still counts.
  EXPECT_EQ(owner->RunningRoutineCount(), row.resumes ? 0 : 1);
}

// The rows for the wrong clock pass 9 seconds of it against a wait of 0.5, so a mix-up of the two
// clocks would show. The row for zero seconds passes frame 0, in which the wait began, so even 9
// seconds must not end it. GoogleTest needs the row names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitPassTest,
    ::testing::Values(
        WaitRow{"EndOfFrameInItsPass", [] { return platform::EndOfFrame(); }, EndOfFramePass, true},
        WaitRow{"EndOfFrameNotInThePhysicsPass", [] { return platform::EndOfFrame(); }, PhysicsPass, false},
        WaitRow{"PhysicsStepInItsPass", [] { return platform::NextPhysicsStep(); }, PhysicsPass, true},
        WaitRow{"PhysicsStepNotInTheSecondsPass", [] { return platform::NextPhysicsStep(); }, SecondsPass(9, 9), false},
        WaitRow{"ScaledSecondsReachedByScaledTime", [] { return platform::Seconds(0.5f); }, SecondsPass(0.5f, 0), true},
        WaitRow{"ScaledSecondsDeafToRealTime", [] { return platform::Seconds(0.5f); }, SecondsPass(0, 9), false},
        WaitRow{"ScaledSecondsShortOfTheirLength", [] { return platform::Seconds(0.5f); }, SecondsPass(0.4f, 0), false},
        WaitRow{"RealSecondsReachedByRealTime", [] { return platform::RealSeconds(0.5f); }, SecondsPass(0, 0.5f), true},
        WaitRow{"RealSecondsDeafToScaledTime", [] { return platform::RealSeconds(0.5f); }, SecondsPass(9, 0), false},
        WaitRow{"ZeroSecondsNotInTheFrameTheyBegan", [] { return platform::Seconds(0); },
                [](platform::RoutineScheduler& r) { r.ResumeDue(0, 9, 9); }, false},
        WaitRow{"ConditionThatHolds", [] { return platform::Until([] { return true; }); }, SecondsPass(0, 0), true},
        WaitRow{"ConditionThatDoesNotHold", [] { return platform::Until([] { return false; }); }, SecondsPass(9, 9),
                false},
        WaitRow{"ConditionNotInTheEndOfFramePass", [] { return platform::Until([] { return true; }); }, EndOfFramePass,
                false}),
    [](const ::testing::TestParamInfo<WaitRow>& row) { return row.param.name; });

}  // namespace
