/*
 * Checks that a registry drives its systems in the order of their places, keeps one instance of
 * each type it is asked for, and ends them from the latest place back to the first. The test
 * systems have no work of their own: they append to the shared list `driven`, and `made` counts
 * constructions of the Placed kind. Both outlive a test, so the fixture resets them first. A test
 * makes systems with Get, calls Run or Clear, and then compares `driven` with the expected
 * sequence.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SystemRegistry.h"

using platform::Engine;
using platform::EnginePhase;
using platform::SystemPlace;
using platform::SystemRegistry;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> driven;  // "<place>" for every system driven, in order
int made = 0;

const char* PlaceName(SystemPlace place) {
  switch (place) {
    case SystemPlace::Input: return "input";
    case SystemPlace::Sound: return "sound";
    case SystemPlace::Tweens: return "tweens";
    case SystemPlace::Window: return "window";
    default: return "?";
  }
}

// Every place gives a type of its own, which matters because Get and Find look a system up by
// type.
template <SystemPlace Place>
class Placed final : public platform::EngineSystem {
 public:
  static constexpr SystemPlace kPlace = Place;
  explicit Placed(Engine&) { ++made; }
  // The phase is ignored, so one Run in whatever phase adds one entry for each system made.
  void OnPhase(EnginePhase) override { driven.push_back(PlaceName(Place)); }
};

// A destructor takes no arguments, so Ending reaches the registry through this pointer; set it
// before an Ending can be destroyed.
SystemRegistry* ending = nullptr;  // the registry whose systems a test ends

// Tells, as it ends, which of the test's two systems can still be found.
template <SystemPlace Place>
class Ending final : public platform::EngineSystem {
 public:
  static constexpr SystemPlace kPlace = Place;
  explicit Ending(Engine&) {}
  ~Ending() override {
    const auto found = [](bool is) { return is ? "found" : "gone"; };
    driven.push_back(std::string(PlaceName(Place)) + " ends, input " +
                     found(ending->Find<Ending<SystemPlace::Input>>() != nullptr) + ", window " +
                     found(ending->Find<Ending<SystemPlace::Window>>() != nullptr));
  }
  void OnPhase(EnginePhase) override {}
};

// Get needs its type at compile time, while the rows hold places as values; the switch joins the
// two. It returns void because FAIL leaves the function with a plain return.
void Make(SystemRegistry& registry, Engine& engine, SystemPlace place) {
  switch (place) {
    case SystemPlace::Input: registry.Get<Placed<SystemPlace::Input>>(engine); break;
    case SystemPlace::Sound: registry.Get<Placed<SystemPlace::Sound>>(engine); break;
    case SystemPlace::Tweens: registry.Get<Placed<SystemPlace::Tweens>>(engine); break;
    case SystemPlace::Window: registry.Get<Placed<SystemPlace::Window>>(engine); break;
    default: FAIL() << "no test system at that place";
  }
}

class SystemRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driven.clear();
    made = 0;
  }
  // Declared before the registry, so it is destroyed after it and the systems end while their
  // engine is still alive.
  Engine engine;
  SystemRegistry registry;
};

struct CreationRow {
  std::string name;
  std::vector<SystemPlace> madeInOrder;
};

void PrintTo(const CreationRow& row, std::ostream* out) { *out << row.name; }

class CreationOrderTest : public SystemRegistryTest, public ::testing::WithParamInterface<CreationRow> {};

TEST_P(CreationOrderTest, RunsSystemsInTheOrderOfTheirPlacesWhicheverWasMadeFirst) {
  for (SystemPlace place : GetParam().madeInOrder) Make(registry, engine, place);
  registry.Run(EnginePhase::Input);
  EXPECT_THAT(driven, ElementsAre("input", "sound", "tweens", "window"));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CreationOrderTest,
    ::testing::Values(
        CreationRow{"InPlaceOrder", {SystemPlace::Input, SystemPlace::Sound, SystemPlace::Tweens, SystemPlace::Window}},
        CreationRow{"Reversed", {SystemPlace::Window, SystemPlace::Tweens, SystemPlace::Sound, SystemPlace::Input}},
        CreationRow{"LastPlaceFirst",
                    {SystemPlace::Window, SystemPlace::Input, SystemPlace::Sound, SystemPlace::Tweens}},
        CreationRow{"Interleaved", {SystemPlace::Sound, SystemPlace::Window, SystemPlace::Input, SystemPlace::Tweens}}),
    [](const ::testing::TestParamInfo<CreationRow>& row) { return row.param.name; });

TEST_F(SystemRegistryTest, MakesEachSystemOnceAndFindsOnlyTheOnesMade) {
  EXPECT_EQ(registry.Find<Placed<SystemPlace::Sound>>(), nullptr);
  auto& first = registry.Get<Placed<SystemPlace::Sound>>(engine);
  auto& second = registry.Get<Placed<SystemPlace::Sound>>(engine);
  EXPECT_EQ(&first, &second);
  // Neither the Find above nor the second Get ran a constructor.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(registry.Find<Placed<SystemPlace::Sound>>(), &first);
  EXPECT_EQ(registry.Find<Placed<SystemPlace::Window>>(), nullptr) << "another kind has a slot of its own";
  registry.Run(EnginePhase::Render);
  EXPECT_THAT(driven, ElementsAre("sound"));
}

// The canvas system unhooks itself from the render system as it ends: the render system, placed
// later, must have ended before and must not be found.
TEST_F(SystemRegistryTest, EndsTheLatestPlaceFirstAndFindsNoSystemThatHasEnded) {
  ending = &registry;
  registry.Get<Ending<SystemPlace::Input>>(engine);
  registry.Get<Ending<SystemPlace::Window>>(engine);
  // Called in the body so that both destructors have written their lines before the comparison.
  registry.Clear();
  // Window reports itself gone from within its own destructor: a system stops being findable
  // before it is destroyed, not after.
  EXPECT_THAT(driven, ElementsAre("window ends, input found, window gone", "input ends, input gone, window gone"));
}

}  // namespace
