/*
 * Tests the order in which the engine drives its systems: where their phases fall between the
 * script hooks, which system goes first within a phase, and what happens to one made while a phase
 * is running. PhaseRecorder writes its label and phase to the journal behind systemJournal, so one
 * list shows the order of everything recorded. That pointer is global: it has to be set before a
 * frame is stepped, and cleared or moved on before its journal is destroyed.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::EnginePhase;
using platform::SystemPlace;
using ::testing::ElementsAre;

namespace {

const char* PhaseName(EnginePhase phase) {
  switch (phase) {
    case EnginePhase::PhysicsSimulate: return "simulate";
    case EnginePhase::PhysicsContacts: return "contacts";
    case EnginePhase::Input: return "input";
    case EnginePhase::PerFrame: return "per-frame";
    case EnginePhase::Tweens: return "tweens";
    case EnginePhase::Render: return "render";
    case EnginePhase::Present: return "present";
    case EnginePhase::SceneUnload: return "unload";
  }
  // Reached only by a value outside the cases. With no default case, a compiler can warn about a
  // phase that has no name here.
  return "?";
}

Journal* systemJournal = nullptr;  // null once the test's journal is gone

// Writes "<label>@<phase>" for every phase it is driven in, at the place it names.
template <SystemPlace Place>
class PhaseRecorder final : public platform::EngineSystem {
 public:
  // The place is a template argument, so each place gives a type of its own, and one engine can
  // hold several recorders side by side.
  static constexpr SystemPlace kPlace = Place;
  explicit PhaseRecorder(Engine&) {}
  std::string label;
  EnginePhase only = EnginePhase::SceneUnload;
  // While this is true, the phase in only is ignored.
  bool all = true;
  std::function<void()> onPhase;

  void OnPhase(EnginePhase phase) override {
    if (!systemJournal || (!all && phase != only)) return;
    systemJournal->Add(label + "@" + PhaseName(phase));
    // Runs after the entry is written, so a system made here can only record behind its maker.
    if (onPhase) onPhase();
  }
};

class SystemOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    systemJournal = &journal;
    engine.SetFixedStepTime(0.1f);  // one physics step per 0.1 s frame
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The journal is a member of this class and is destroyed before what the base fixture holds.
    // With the pointer null, a system driven after that writes nothing.
    systemJournal = nullptr;
  }
  template <SystemPlace Place>
  PhaseRecorder<Place>& Recording(std::string label) {
    auto& system = engine.System<PhaseRecorder<Place>>();
    system.label = std::move(label);
    return system;
  }
  template <SystemPlace Place>
  PhaseRecorder<Place>& RecordingOnly(std::string label, EnginePhase phase) {
    auto& system = Recording<Place>(std::move(label));
    system.all = false;
    system.only = phase;
    return system;
  }
  Journal journal;
};

TEST_F(SystemOrderTest, PhasesComeBetweenTheHooksInTheFrameOrder) {
  Build([&](Engine& e) { e.CreateObject("A").AddComponent<Recorder>().Use(journal, "A"); });
  Frames(1);
  // Made after a first frame has taken the script past its start, so the cleared journal then
  // receives one ordinary frame.
  Recording<SystemPlace::FrontEnd>("S");
  journal.Clear();
  Frames(1);
  EXPECT_THAT(journal.entries,
              ElementsAre("A.physics", "S@simulate", "S@contacts", "S@input", "A.frame", "S@per-frame",
                          "S@tweens", "A.after", "S@render", "A.draw", "S@present"));
}

TEST_F(SystemOrderTest, SystemsOfOnePhaseRunInTheirDeclaredPlacesWhicheverWasMadeFirst) {
  // Made as window, agents, input, trees, but expected as input, trees, agents, window, so the
  // order of making cannot explain the result.
  RecordingOnly<SystemPlace::Window>("window", EnginePhase::Input);
  RecordingOnly<SystemPlace::NavigationAgents>("agents", EnginePhase::Input);
  RecordingOnly<SystemPlace::Input>("input", EnginePhase::Input);
  RecordingOnly<SystemPlace::BehaviourTrees>("trees", EnginePhase::Input);
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("input@input", "trees@input", "agents@input", "window@input"));
}

TEST_F(SystemOrderTest, SystemMadeDuringAPhaseRunsNoSystemTwice) {
  struct Case {
    const char* name;
    bool madeBeforeTheRunningOne;
    std::vector<std::string> firstFrame;
  };
  const Case cases[] = {
      {"earlier place: its first turn is the next frame", true, {"maker@input"}},
      {"later place: it takes its turn in the same phase", false, {"maker@input", "made@input"}},
  };
  for (const Case& c : cases) {
    Journal seen;  // outlives the engine, which records its unload
    // A new engine for each case, so the second does not begin with the systems of the first.
    Engine local;
    systemJournal = &seen;
    // Sound stands between the other two places used here: Physics comes before it and Window
    // after it.
    auto& maker = local.System<PhaseRecorder<SystemPlace::Sound>>();
    maker.label = "maker";
    maker.all = false;
    maker.only = EnginePhase::Input;
    maker.onPhase = [&, done = false]() mutable {
      // done lives in the closure and stays true after the first call, so the second system is
      // made once, in the first frame.
      if (std::exchange(done, true)) return;
      auto make = [&](auto& made) {
        made.label = "made";
        made.all = false;
        made.only = EnginePhase::Input;
      };
      if (c.madeBeforeTheRunningOne) {
        // This puts a system in front of the running one. A loop that counts by index would then
        // find the maker again at the next position and run it twice.
        make(local.System<PhaseRecorder<SystemPlace::Physics>>());
      } else {
        make(local.System<PhaseRecorder<SystemPlace::Window>>());
      }
    };
    local.Step(0.1f);
    EXPECT_EQ(seen.entries, c.firstFrame) << c.name;
    seen.Clear();
    local.Step(0.1f);
    // From the second frame on both systems exist from the start of the phase, so only their
    // places decide who goes first.
    EXPECT_THAT(seen.entries, ElementsAre(c.madeBeforeTheRunningOne ? "made@input" : "maker@input",
                                          c.madeBeforeTheRunningOne ? "maker@input" : "made@input"))
        << c.name;
  }
  // The journals of the loop are gone, so the pointer goes back to the fixture's before tear-down.
  systemJournal = &journal;
}

}  // namespace
