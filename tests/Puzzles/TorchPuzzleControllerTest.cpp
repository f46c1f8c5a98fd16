/*
 * Checks a puzzle in which torches are lit one at a time and tested against a combination once as
 * many are lit as it holds. Using a torch plays its TorchAction, which reports the torch's index
 * to the puzzle; the puzzle then plays the sound, or runs the test, resets the torches and
 * switches the shared light off. Bare steps stand behind the puzzle's and the torches' reset
 * fields and write each start to the journal, so a test compares one list of lines to check both
 * order and light.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Actions/TorchAction.h"
#include "Int Objects/UsableObject.h"
#include "Puzzles/TorchPuzzleController.h"
#include "support/ObjectKinds.h"
#include "support/PointingLevel.h"
#include "support/Steps.h"
#include "support/TraceRecorder.h"

using platform::Engine;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Four torches, index i on "Torch i"; each torch's use list holds its TorchAction and its reset
// list a step "reset i". The puzzle's three steps are bare steps; every step start is noted with
// the shared light's state at that moment, "success | light on".
class TorchPuzzleTest : public PointingLevelTest {
 protected:
  // Appends to `torches` and `torchSteps` without emptying them, so a test that loads more than
  // once must clear both in between, or index i would still reach a torch of the earlier level.
  void LoadPuzzle(const std::vector<int>& combination) {
    LoadPointingLevel([&](Engine& e) {
      light = &e.CreateObject("Torches Light");
      // Starts dark, so "light on" in a line proves that a lighting switched it on.
      light->SetActive(false);
      puzzle = &e.CreateObject("Puzzle").AddComponent<TorchPuzzleController>();
      std::vector<platform::Object*> torchList;
      for (int i = 0; i < 4; ++i) {
        auto& torch = Interactive<UsableObject>(e, "Torch " + std::to_string(i), *kind, Vector3(i - 10.0f, 0.0f, 0.0f));
        auto& lighting = e.CreateObject("Light " + std::to_string(i)).AddComponent<TorchAction>();
        SetField(lighting, "_torchPuzzleController", puzzle);
        // The combination is made of these numbers, and each matches the torch's place in
        // `_torches`.
        SetField(lighting, "_torchIndex", i);
        SetField(torch, "_useActions", StepList({&lighting}));
        SetField(torch, "_resetActions", StepList({&Noted(e, "reset " + std::to_string(i))}));
        torches.push_back(&torch);
        torchSteps.push_back(&lighting);
        torchList.push_back(&torch);
      }
      SetField(*puzzle, "_torches", torchList);
      SetField(*puzzle, "_passCombination", combination);
      SetField(*puzzle, "_successAction", &Noted(e, "success"));
      SetField(*puzzle, "_dialogueAction", &Noted(e, "dialogue"));
      SetField(*puzzle, "_torchActivationSoundAction", &Noted(e, "sound"));
      SetField(*puzzle, "_torchesLight", light);
    });
  }

  // Lights the torches in turn, each by a use with nothing in hands, and returns what each did.
  std::vector<std::string> Light(const std::vector<int>& order) {
    std::vector<std::string> out;
    for (int i : order) {
      // Written before the use, so the lines up to the next "light" belong to this torch.
      journal.Add("light " + std::to_string(i));
      torches[static_cast<std::size_t>(i)]->Interact(nullptr);
    }
    // Swapping with the empty list hands over the lines and leaves the journal empty for the next
    // call.
    out.swap(journal.entries);
    return out;
  }

  // The event is given the raw address of the Watch. Each one is held by its own pointer, so it
  // stays in place while the vector grows, and it lives as long as the test.
  MyAction& Noted(Engine& e, const std::string& name) {
    auto& step = e.CreateObject(name).AddComponent<MyAction>();
    watches_.push_back(std::make_unique<Watch>(Watch{this, name}));
    step.StartEvent.Subscribe(watches_.back().get(), &Watch::Started);
    return step;
  }

  std::unique_ptr<ObjectData> kind = MakeObjectKind("torch");
  platform::SceneObject* light = nullptr;
  TorchPuzzleController* puzzle = nullptr;
  std::vector<UsableObject*> torches;
  std::vector<TorchAction*> torchSteps;

 private:
  struct Watch {
    TorchPuzzleTest* test;
    std::string name;
    void Started() { test->journal.Add(name + (test->light->ActiveSelf() ? " | light on" : " | light off")); }
  };
  std::vector<std::unique_ptr<Watch>> watches_;
};

// The light goes off only after the last reset, so these four lines look the same after a success
// and after a miss.
const std::vector<std::string> kResetsWithLightOn = {"reset 0 | light on", "reset 1 | light on", "reset 2 | light on",
                                                     "reset 3 | light on"};

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST_F(TorchPuzzleTest, TheCombinationIsMetInAnyOrderThenEveryTorchIsResetAndTheSoundFollows) {
  LoadPuzzle({0, 2});
  // Torch 2 is one of two, so only the sound plays. Torch 0 fills the set, which brings the test
  // in place of the sound: success, four resets, light off, and then the sound in the dark.
  EXPECT_EQ(Light({2, 0}), Joined({{"light 2", "sound | light on", "light 0", "success | light on"},
                                   kResetsWithLightOn,
                                   {"sound | light off"}}));
  EXPECT_FALSE(light->ActiveSelf());
  EXPECT_EQ(Light({0, 2}), Joined({{"light 0", "sound | light on", "light 2", "success | light on"},
                                   kResetsWithLightOn,
                                   {"sound | light off"}}))
      << "the reset torches can be lit and the puzzle solved again";
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(TorchPuzzleTest, AWrongTorchResetsThePuzzleWithoutTheSoundAndTheDialogueOnlyTheFirstTime) {
  LoadPuzzle({0, 2});
  EXPECT_EQ(Light({0, 1}), Joined({{"light 0", "sound | light on", "light 1", "dialogue | light on"}, kResetsWithLightOn}));
  EXPECT_FALSE(light->ActiveSelf());
  // A second miss is again one sound and then the resets; the dialogue has been used up by the
  // first.
  EXPECT_EQ(Light({3, 2}), Joined({{"light 3", "sound | light on", "light 2"}, kResetsWithLightOn}));
  EXPECT_FALSE(light->ActiveSelf());
}

// With an empty combination one lit torch already reaches the needed count, and the test is met
// although torch 1 is not in it. What counts is that each number of the combination is lit, not
// that the two lists are equal.
TEST_F(TorchPuzzleTest, TheTestWaitsUntilAsManyTorchesAreLitAsTheCombinationHolds) {
  const struct {
    const char* name;
    std::vector<int> combination;
    std::vector<int> order;
    std::vector<std::string> expected;
  } cases[] = {
      {"three torches: two sounds, then the test",
       {0, 2, 3},
       {3, 0, 2},
       Joined({{"light 3", "sound | light on", "light 0", "sound | light on", "light 2", "success | light on"},
               kResetsWithLightOn,
               {"sound | light off"}})},
      {"an empty combination is met at every lighting",
       {},
       {1},
       Joined({{"light 1", "success | light on"}, kResetsWithLightOn, {"sound | light off"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the pointers into the previous case's level before the next one is loaded.
    torches.clear();
    torchSteps.clear();
    LoadPuzzle(c.combination);
    EXPECT_EQ(Light(c.order), c.expected);
  }
}

TEST_F(TorchPuzzleTest, TheSameTorchReportedTwiceCountsTwice) {
  LoadPuzzle({0, 2});
  Light({0});
  journal.Clear();
  // Plays the step directly, past the torch's own use. The count goes from 1 to 2 and so triggers
  // the test, which misses because 2 was never lit.
  torchSteps[0]->PlayAction();  // lit again without a reset in between
  EXPECT_EQ(journal.entries, Joined({{"dialogue | light on"}, kResetsWithLightOn}));
}

TEST_F(TorchPuzzleTest, ATorchStepNeverCompletes) {
  LoadPuzzle({0, 2});
  // A journal of its own keeps the probe's lines apart from those of the puzzle's steps.
  Journal completions;
  StepProbe probe(*torchSteps[1], completions, "torch");
  Light({1});
  Frames(5);
  EXPECT_THAT(completions.entries, ElementsAre("torch.start"));
}

// A gap costs one error line and the step or torch concerned; the remaining resets, the switching
// off of the light and the final sound still happen.
TEST_F(TorchPuzzleTest, AStepOrTorchLeftUnsetIsReportedAndSkipped) {
  LoadPuzzle({0});
  // The cast gives the null a pointer type that fits the field.
  SetField(*puzzle, "_successAction", static_cast<MyAction*>(nullptr));
  std::vector<platform::Object*> withGap = {torches[0], nullptr, torches[2], torches[3]};
  SetField(*puzzle, "_torches", withGap);
  EXPECT_EQ(Light({0}), (std::vector<std::string>{"light 0", "reset 0 | light on", "reset 2 | light on",
                                                    "reset 3 | light on", "sound | light off"}));
  EXPECT_THAT(ErrorLines(), ElementsAre("TorchPuzzleController on Puzzle has no _successAction.",
                                        "TorchPuzzleController on Puzzle has an empty entry 1 in _torches."));
}

// Each torch is told lit, each test of a full set met or missed, and each reset of the torches,
// each before the steps it plays; the dialogue comes with the first miss only.
TEST_F(TorchPuzzleTest, TheTraceTellsEachTorchEachTestAndEachResetAsTheyHappen) {
  const struct {
    const char* name;
    std::vector<int> order;
    std::vector<std::string> told;
  } cases[] = {
      {"one torch of two", {1}, {"torch lit 'Puzzle' (1)", "step started 'sound'"}},
      {"a miss, then another",
       {1, 2, 3, 0},
       {"torch lit 'Puzzle' (1)", "step started 'sound'", "torch lit 'Puzzle' (2)", "combination missed 'Puzzle'",
        "step started 'dialogue'", "torches reset 'Puzzle'", "torch lit 'Puzzle' (3)", "step started 'sound'",
        "torch lit 'Puzzle' (0)", "combination missed 'Puzzle'", "torches reset 'Puzzle'"}},
      {"met in the other order",
       {2, 0},
       {"torch lit 'Puzzle' (2)", "step started 'sound'", "torch lit 'Puzzle' (0)", "combination met 'Puzzle'",
        "step started 'success'", "torches reset 'Puzzle'", "step started 'sound'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPuzzle({0, 2});
    // Created after the load, so it hears only what lighting the torches causes.
    const TraceRecorder trace;
    Light(c.order);
    std::vector<std::string> told = trace.Of({"torch lit", "combination", "torches reset", "step started"});
    // The torches' own use and reset steps are told as well; they are removed so that the expected
    // lists show just the puzzle's facts and the steps it picks.
    std::erase_if(told, [](const std::string& fact) { return fact.starts_with("step started 'Light") ||
                                                             fact.starts_with("step started 'reset"); });
    EXPECT_EQ(told, c.told);
    torches.clear();
    torchSteps.clear();
  }
}

}  // namespace
