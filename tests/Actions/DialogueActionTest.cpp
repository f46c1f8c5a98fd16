/*
 * Plays a dialogue step in several modes and checks when it starts and completes and which player
 * it used. A test builds a scene, attaches clock notes to the step's two events, plays it, then
 * lets Run step the frames and hand back the notes. A frame is 0.25 s here, so the expected times
 * follow from the line lengths and the number of frames. Following a step comes after the scene is
 * built, since it needs the finished step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Actions/DialogueAction.h"
#include "support/DialogueScene.h"

using PlayType = DialogueAction::DialoguePlayType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Line i of "Pair" lasts i + 1 seconds (no clips); the steps' reports are noted with their time.
// With two lines the random picks alternate, line 1 first.
class DialogueActionTest : public DialogueScene {
 protected:
  // A null player or dialogue leaves that field unset: without a scene player the step makes its
  // own, and with one the dialogue may come from the player.
  DialogueAction& AddStep(platform::Engine& e, const std::string& name, PlayType type, DialoguePlayer* scenePlayer,
                          DialogueData* dialogue) {
    auto& step = e.CreateObject(name).AddComponent<DialogueAction>();
    SetField(step, "_playType", type);
    if (scenePlayer) SetField(step, "_customDialoguePlayer", scenePlayer);
    if (dialogue) SetField(step, "_dialogueData", dialogue);
    return step;
  }

  // Notes the step's start and completion as "<clock> <name>.start" when they come.
  void Follow(MyAction& step, const std::string& name) {
    // Subscribe is given the clock's address, so the clock lives on the heap and stays put when
    // the vector grows.
    clocks_.push_back(std::make_unique<StepClock>(StepClock{this, name}));
    step.StartEvent.Subscribe(clocks_.back().get(), &StepClock::Started);
    step.StopEvent.Subscribe(clocks_.back().get(), &StepClock::Stopped);
  }

  struct StepSetup {
    const char* name;
    PlayType type;
  };
  // Two followed steps on one scene-set player "Guide" that plays "Pair".
  std::pair<DialogueAction*, DialogueAction*> StepsSharingAPlayer(StepSetup a, StepSetup b) {
    std::pair<DialogueAction*, DialogueAction*> steps;
    BuildScene([&](platform::Engine& e) {
      // The dialogue sits on the player and the steps get none, so both steps play what the player
      // holds.
      DialoguePlayer& shared = AddPlayer(e, "Guide", pair.get());
      steps = {&AddStep(e, a.name, a.type, &shared, nullptr), &AddStep(e, b.name, b.type, &shared, nullptr)};
    });
    Follow(*steps.first, a.name);
    Follow(*steps.second, b.name);
    return steps;
  }

  // Steps `count` frames; returns what the followed steps reported so far.
  std::vector<std::string> Run(int count) {
    Frames(count, kFrame);
    std::vector<std::string> out;
    // Swapping empties the journal, so the next call returns only newer notes. Notes made outside
    // Run wait for the next call, and Run(0) collects them without advancing time.
    out.swap(journal_.entries);
    return out;
  }

  // The step's own players: the children of its object.
  static std::vector<DialoguePlayer*> OwnPlayers(const MyAction& step) {
    std::vector<DialoguePlayer*> found;
    for (const platform::Transform* child : step.Owner().GetTransform().Children()) child->Owner().FindAll(found);
    return found;
  }

  std::unique_ptr<DialogueData> pair = MakeDialogue(
      "Pair", {MakeLine("L0", nullptr, nullptr, 1.0f), MakeLine("L1", nullptr, nullptr, 2.0f)});
  std::unique_ptr<DialogueData> empty = MakeDialogue("Empty", {});

 private:
  struct StepClock {
    DialogueActionTest* test;
    std::string name;
    void Started() { test->journal_.Add(test->Clock() + " " + name + ".start"); }
    void Stopped() { test->journal_.Add(test->Clock() + " " + name + ".stop"); }
  };

  Journal journal_;
  std::vector<std::unique_ptr<StepClock>> clocks_;
};

TEST_F(DialogueActionTest, EachWayOfPlayingCompletesWhenItsPlayerFirstReportsTheEnd) {
  const struct {
    const char* name;
    PlayType type;
    bool emptyDialogue;
    const char* completes;
  } cases[] = {
      {"all lines", PlayType::PlayAll, false, "3.00 Step.stop"},
      {"all lines of an empty dialogue, inside Play", PlayType::PlayAll, true, "0.00 Step.stop"},
      {"one random line: line 1 comes first", PlayType::PlayRandomLine, false, "2.00 Step.stop"},
      {"the random loop: 50 times each line, each with a frame's pause", PlayType::PlayRandomLoop, false, "175.00 Step.stop"},
      {"stop, inside Play", PlayType::Stop, false, "0.00 Step.stop"},
      {"a value out of the list plays all lines", static_cast<PlayType>(7), false, "3.00 Step.stop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogueAction* step = nullptr;
    BuildScene([&](platform::Engine& e) {
      step = &AddStep(e, "Step", c.type, nullptr, c.emptyDialogue ? empty.get() : pair.get());
    });
    Follow(*step, "Step");
    step->PlayAction();
    // The random loop sets the frame count: 50 x 1 s + 50 x 2 s + 100 pauses of 0.25 s is 175 s,
    // while 820 frames run 205 s, so a second completion would still be seen.
    const std::vector<std::string> steps = Run(820);
    EXPECT_THAT(steps, ElementsAre("0.00 Step.start", c.completes));
    EXPECT_THAT(ErrorLines(), IsEmpty());
    engine.UnloadScene();
  }
}

TEST_F(DialogueActionTest, ItsOwnPlayerIsADefaultNamedChildGivenTheStepsDialogueAndIsKept) {
  DialogueAction* step = nullptr;
  BuildScene([&](platform::Engine& e) { step = &AddStep(e, "Talk", PlayType::PlayAll, nullptr, pair.get()); });
  EXPECT_THAT(OwnPlayers(*step), IsEmpty());
  step->PlayAction();
  ASSERT_EQ(OwnPlayers(*step).size(), 1u);
  DialoguePlayer* player = OwnPlayers(*step).front();
  EXPECT_EQ(player->Owner().Name(), "New Object");
  EXPECT_EQ(Subtitle(), "ru L0") << "it plays the step's dialogue at once";
  // Sixteen frames are 4 s, past the 3 s of the pair, so the second play comes after the first has
  // ended.
  Frames(16, kFrame);
  step->PlayAction();
  EXPECT_THAT(OwnPlayers(*step), ElementsAre(player));
  engine.Destroy(player->Owner());
  // Destruction is given frames to take effect before the step looks for its player again.
  Frames(16, kFrame);
  step->PlayAction();
  EXPECT_EQ(OwnPlayers(*step).size(), 1u) << "made again once destroyed";
}

TEST_F(DialogueActionTest, TwoStepsOnOneScenePlayerBothCompleteWhenTheSecondSequenceEnds) {
  auto [first, second] = StepsSharingAPlayer({"First", PlayType::PlayAll}, {"Second", PlayType::PlayAll});
  first->PlayAction();
  std::vector<std::string> steps = Run(4);
  // The second play starts the shared player over at 1.00, so its 3 s end at 4.00, and the first
  // step, listening to the same player, gets no completion at 3.00.
  second->PlayAction();
  const std::vector<std::string> rest = Run(16);
  steps.insert(steps.end(), rest.begin(), rest.end());
  EXPECT_THAT(steps, ElementsAre("0.00 First.start", "1.00 Second.start", "4.00 First.stop", "4.00 Second.stop"));
  EXPECT_THAT(OwnPlayers(*first), IsEmpty()) << "a scene-set player makes none";
}

TEST_F(DialogueActionTest, AStopStepEndsEveryStepWaitingOnTheSamePlayer) {
  auto [talk, hush] = StepsSharingAPlayer({"Talk", PlayType::PlayRandomLoop}, {"Hush", PlayType::Stop});
  talk->PlayAction();
  Frames(6, kFrame);
  hush->PlayAction();
  EXPECT_THAT(Run(40), ElementsAre("0.00 Talk.start", "1.50 Hush.start", "1.50 Talk.stop", "1.50 Hush.stop"));
  EXPECT_EQ(Subtitle(), "-");
}

TEST_F(DialogueActionTest, AStepPlayedAgainBeforeTheEndCompletesOncePerPlayAtThatEnd) {
  DialogueAction* step = nullptr;
  BuildScene([&](platform::Engine& e) { step = &AddStep(e, "Line", PlayType::PlayRandomLine, nullptr, pair.get()); });
  Follow(*step, "Line");
  step->PlayAction();
  Frames(2, kFrame);
  step->PlayAction();
  EXPECT_THAT(Run(12), ElementsAre("0.00 Line.start", "0.50 Line.start", "1.50 Line.stop", "1.50 Line.stop"))
      << "the second random line (line 0, 1 s) reports first; both plays listen to it";
}

TEST_F(DialogueActionTest, AStepWithoutDialogueReportsItAndCompletesInsidePlay) {
  DialogueAction* step = nullptr;
  BuildScene([&](platform::Engine& e) { step = &AddStep(e, "Talk", PlayType::PlayAll, nullptr, nullptr); });
  Follow(*step, "Talk");
  step->PlayAction();
  EXPECT_THAT(Run(0), ElementsAre("0.00 Talk.start", "0.00 Talk.stop"));
  // The line names New Object, the player the step made for itself, not the step's own object
  // Talk.
  EXPECT_THAT(ErrorLines(), ElementsAre("DialoguePlayer on New Object has no dialogue to play."));
}

}  // namespace
