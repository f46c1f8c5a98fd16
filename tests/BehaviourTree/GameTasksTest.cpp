/*
 * Checks the three behaviour-tree tasks of the "My" palette group: a condition that reacts to
 * light, one that captures the player and one that plays a sound. Each fixture describes a small
 * tree as JSON, attaches it to a monster in a built scene and binds the scene objects its
 * variables name before the first frame. Some tests then call a task's hooks directly, others let
 * whole frames run and read the root's last status. What happened is read back from journals
 * filled by probe tasks and recording doubles, so the order of entries matters as much as their
 * presence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game Flow/GameOverManager.h"
#include "NPC/Monsters/LightHitController.h"
#include "NPC/Monsters/Monster.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/TaskRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ScreenEffectProfile.h"
#include "support/FieldAssign.h"
#include "support/MonsterDoubles.h"
#include "support/PlayerDoubles.h"
#include "support/PlayerScene.h"
#include "support/TreeFixture.h"

using platform::BehaviourTree;
using platform::TaskStatus;

namespace {

// at() throws if the group is missing, and the vector comparison covers order as well as
// membership, so adding a task to this group means extending the list at its place.
TEST(GameTasks, SitUnderMyInThePalette) {
  EXPECT_EQ(platform::TaskRegistry::Instance().Palette().at("My"),
            (std::vector<std::string>{"CapturePlayer", "IsHitByLight", "PlaySound"}));
}

// A monster whose trigger volume carries the light-hit component, running a tree that does not
// start by itself, so the test calls the task's hooks as the runtime would.
class IsHitByLightTest : public TreeTest {
 protected:
  // The hooks need a built scene: the task is fetched from the tree only after Build, awakened by
  // hand, and one frame passes before a test begins.
  void SetUp() override {
    TreeTest::SetUp();
    platform::BehaviourTreeFile& file = TreeFile(R"({"root": {"task": "IsHitByLight"}})");
    Build([&](platform::Engine& e) {
      platform::SceneObject& o = e.CreateObject("Monster");
      auto& volume = o.AddComponent<platform::BoxCollider>();
      volume.SetTrigger(true);
      light = &o.AddComponent<LightHitController>();
      AssignField(*light, "_lightTag", std::string("Light"));
      tree = &o.AddComponent<BehaviourTree>();
      // With the tree left to start itself, the frames run by the tests would also tick the task,
      // and their answers would mix with the direct calls.
      AssignField(*tree, "_startWhenEnabled", false);
      tree->SetTreeFile(&file);
    });
    task = tree->Root();
    task->OnAwake();
    Frames(1);
  }
  // The frame's answer, without the end hook.
  TaskStatus Ask() { return task->OnTick(); }

  // These point into the scene and own nothing. Two tests destroy the light component or the tree,
  // after which the matching pointer, and the task with its tree, must not be used.
  LightHitController* light = nullptr;
  BehaviourTree* tree = nullptr;
  platform::Task* task = nullptr;
};

TEST_F(IsHitByLightTest, FailsBeforeAnyHit) { EXPECT_EQ(Ask(), TaskStatus::Failure); }

// With the hit raised in frame n, the answers are Success in n, Success in n+1 and Failure in n+2.
// The extra frame means a tree that ticked before the hit arrived can still see it on its next
// tick.
TEST_F(IsHitByLightTest, AHitIsAnsweredInItsFrameAndTheNext) {
  light->HitByLightEvent.Raise();
  std::vector<TaskStatus> answers{Ask()};
  Frames(1);
  answers.push_back(Ask());
  Frames(1);
  answers.push_back(Ask());
  EXPECT_EQ(answers, (std::vector<TaskStatus>{TaskStatus::Success, TaskStatus::Success, TaskStatus::Failure}));
}

// Run() goes through the end hook that Ask() leaves out. That hook uses up the hit, so one hit
// leads to one finished evaluation instead of two in neighbouring frames.
TEST_F(IsHitByLightTest, AFinishedEvaluationClearsTheHit) {
  light->HitByLightEvent.Raise();
  EXPECT_EQ(task->Run(), TaskStatus::Success);
  EXPECT_EQ(Ask(), TaskStatus::Failure) << "the same frame";
  Frames(1);
  EXPECT_EQ(Ask(), TaskStatus::Failure) << "the next frame";
}

// SetUp has already awakened the task, so this is the second time; it must leave the task still
// hearing the event.
TEST_F(IsHitByLightTest, AwakenedAgainItStillAnswersOnce) {
  task->OnAwake();
  light->HitByLightEvent.Raise();
  EXPECT_EQ(Ask(), TaskStatus::Success);
}

// The awakening in SetUp already made one subscription. A round that added a handler without
// dropping the earlier one would push the count above 1 by the end of the loop.
TEST_F(IsHitByLightTest, EveryRestartOfItsTreeKeepsTheOneSubscription) {
  for (int i = 0; i < 3; ++i) {
    tree->StartTree();
    Frames(1);
    tree->StopTree();
  }
  EXPECT_EQ(light->HitByLightEvent.HandlerCount(), 1u);
}

TEST_F(IsHitByLightTest, AwakenedWithANewLightHitComponentItListensToThatOne) {
  platform::Destroy(*light);
  // Destruction is carried out here, before the replacement is added, so that the task's next
  // awakening finds just the new component. From this line on `light` dangles.
  engine.FlushDestructions();
  LightHitController& replacement = tree->Owner().AddComponent<LightHitController>();
  task->OnAwake();
  replacement.HitByLightEvent.Raise();
  EXPECT_EQ(Ask(), TaskStatus::Success);
  EXPECT_EQ(replacement.HitByLightEvent.HandlerCount(), 1u);
}

TEST_F(IsHitByLightTest, ALightHitOutlivingTheTreeCallsNoTaskThatIsGone) {
  // Just the tree component goes; the monster object and its light component stay alive, which is
  // why `light` can still be raised below.
  platform::Destroy(*tree);
  engine.FlushDestructions();
  light->HitByLightEvent.Raise();  // a handler left behind would touch freed memory here
  EXPECT_EQ(light->HitByLightEvent.HandlerCount(), 0u);
}

// The light's burst volume enters the monster's volume during a physics step: the tree leaves its
// patrol for its hit branch in that frame.
TEST_F(TreeTest, ALightContactTurnsTheTreeToItsHitBranchInTheSameFrame) {
  // The abort setting lets the first branch's condition interrupt the patrol to its right. The
  // patrol probe has to be still running when the contact comes, otherwise there would be no
  // branch to leave.
  platform::BehaviourTreeFile& file = TreeFile(R"({"root": {"task": "Selector", "children": [
      {"task": "Sequence", "abort": "lowerPriority", "children": [{"task": "IsHitByLight"},
        {"task": "Probe", "fields": {"label": "flee", "answers": "R"}}]},
      {"task": "Probe", "fields": {"label": "patrol", "answers": "R"}}]}})");
  platform::SceneObject* burst = nullptr;
  Build([&](platform::Engine& e) {
    platform::SceneObject& o = e.CreateObject("Monster");
    o.AddComponent<platform::BoxCollider>().SetTrigger(true);
    AssignField(o.AddComponent<LightHitController>(), "_lightTag", std::string("Light"));
    o.AddComponent<BehaviourTree>().SetTreeFile(&file);
    burst = &e.CreateObject("Light Burst");
    // Same string as the _lightTag given to the monster's controller above; the two have to change
    // together.
    burst->SetTag("Light");
    // Ten units away, so the volumes do not touch during the first frames and the tree settles in
    // its patrol.
    burst->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    burst->AddComponent<platform::BoxCollider>().SetTrigger(true);
  });
  TreeFrames(2, 0.02f);
  // Drops the entries of the patrol's start and ticks, leaving the contact frame alone in the
  // comparison.
  TaskJournal().Clear();
  burst->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  TreeFrames(1, 0.02f);
  // The order is part of the rule: the interrupted patrol gets its end hook before the flee branch
  // starts, and the patrol does not tick in that frame.
  EXPECT_EQ(Entries(), "patrol.end flee.start flee.tick |");
}

// The player of PlayerScene and a monster whose tree captures it whenever it ticks, looking at
// "Eye"; the game-over service is a recording double. Frames of 1/8 s, a capture time of 1 s.
class CapturePlayerTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    // The root has to be set before Load, which finds the tree file by the path WriteAsset
    // returned.
    engine.System<platform::AssetStore>().SetRoot(folder.Path());
    const std::string path = WriteAsset(folder, "Capture.tree", R"({"variables": [{"name": "Eye", "kind": "transform"}],
        "root": {"task": "CapturePlayer", "fields": {"cameraLookPoint": {"variable": "Eye"}}}})");
    platform::BehaviourTreeFile& file = engine.System<platform::AssetStore>().Load<platform::BehaviourTreeFile>(path);
    BuildPlayer([&](platform::Engine& e) {
      platform::SceneObject& monster = e.CreateObject("Monster");
      eye = &e.CreateObject("Eye", &monster.GetTransform()).GetTransform();
      eye->SetPosition({4.0f, 1.6f, 4.0f});
      tree = &monster.AddComponent<BehaviourTree>();
      // The tree begins again after each completion, so the capture task is ticked in every frame,
      // also while a capture is under way.
      AssignField(*tree, "_restartWhenComplete", true);
      tree->SetTreeFile(&file);
      auto& gameOver = e.CreateObject("Game Over").AddComponent<RecordingGameOver>();
      gameOver.log = &log;
      SetField(*character, "_captureAnimationTime", 1.0f);
      SetField(*character, "_mainCamProfile", profile.get());
      auto& scream = e.CreateObject("Scream").AddComponent<RecordingSound>();
      scream.journal = &sounds;
      SetField(*character, "_screamSound", &scream);
    });
    // The file just declares "Eye" with its kind; the transform exists only in the scene. It is
    // bound before the first frame, so the first tick already has a look point.
    tree->Variables().Find("Eye")->transform = eye;
  }

  TempFolder folder;
  std::unique_ptr<platform::ScreenEffectProfile> profile = std::make_unique<platform::ScreenEffectProfile>("Main");
  CallLog log;
  Journal sounds;
  BehaviourTree* tree = nullptr;
  platform::Transform* eye = nullptr;
};

TEST_F(CapturePlayerTest, TickedDuringTheCaptureItSucceedsAndChangesNothing) {
  std::vector<TaskStatus> answers;
  // A capture of 1 s lasts eight frames of 0.125 s, so the one begun in frame 1 is over by frame
  // 9, where the next one screams. 0.125 is exact in binary, so the summed time carries no
  // rounding error that could shift this by a frame.
  for (int i = 0; i < 9; ++i) {
    Frames(1, 0.125f);
    answers.push_back(tree->Root()->LastStatus());
  }
  EXPECT_EQ(answers, std::vector<TaskStatus>(9, TaskStatus::Success));
  EXPECT_EQ(log.journal.entries, (std::vector<std::string>{"game over | "})) << "one capture, ended once";
  EXPECT_EQ(sounds.entries, (std::vector<std::string>{"sound plays in frame 1", "sound plays in frame 9"}))
      << "one scream per capture: the next capture starts once the player is free again";
}

TEST_F(CapturePlayerTest, ItsResetHookClearsTheLookPoint) {
  // Resetting also cuts the field's tie to "Eye": the variable is still bound, yet the task fails
  // and reports an error.
  tree->Root()->ResetValues();
  Frames(1, 0.125f);
  EXPECT_EQ(tree->Root()->LastStatus(), TaskStatus::Failure);
  EXPECT_THAT(ErrorLines(), ::testing::Contains(::testing::HasSubstr("no camera look point")));
}

// A capture time of 0: the whole capture, the game-over service's reset of the monster included,
// is over inside the capture task's tick; in the monster's tree a task "after" follows the capture.
TEST_F(PlayerScene, ACaptureOverInsideItsTickLeavesTheMonstersTreeStopped) {
  TempFolder folder;
  engine.System<platform::AssetStore>().SetRoot(folder.Path());
  const std::string path = WriteAsset(folder, "Catch.tree", R"({"variables": [{"name": "Eye", "kind": "transform"}],
      "root": {"task": "Sequence", "children": [
        {"task": "CapturePlayer", "fields": {"cameraLookPoint": {"variable": "Eye"}}},
        {"task": "Probe", "fields": {"label": "after", "answers": "R"}}]}})");
  platform::BehaviourTreeFile& file = engine.System<platform::AssetStore>().Load<platform::BehaviourTreeFile>(path);
  const auto profile = std::make_unique<platform::ScreenEffectProfile>("Main");
  Journal sounds;
  BehaviourTree* tree = nullptr;
  platform::Transform* eye = nullptr;
  BuildPlayer([&](platform::Engine& e) {
    platform::SceneObject& o = e.CreateObject("Monster");
    o.GetTransform().SetPosition({4.0f, 0.0f, 4.0f});
    o.AddComponent<platform::RigidBody>().SetKinematic(true);
    o.AddComponent<platform::NavMeshAgent>();
    tree = &o.AddComponent<BehaviourTree>();
    tree->SetTreeFile(&file);
    Monster& monster = o.AddComponent<Monster>();
    eye = &e.CreateObject("Eye", &o.GetTransform()).GetTransform();
    auto& gameOver = e.CreateObject("Game Over").AddComponent<GameOverManager>();
    // The real game-over service is used here instead of the double, and it has to know the
    // monster for its reset to reach the tree.
    AssignField(gameOver, "_monsters", std::vector<Monster*>{&monster});
    SetField(*character, "_captureAnimationTime", 0.0f);
    SetField(*character, "_mainCamProfile", profile.get());
    auto& scream = e.CreateObject("Scream").AddComponent<RecordingSound>();
    scream.journal = &sounds;
    SetField(*character, "_screamSound", &scream);
  });
  tree->Variables().Find("Eye")->transform = eye;
  TaskJournal().Clear();
  // The first frame holds the whole capture; the second shows that nothing resumes, neither a
  // further scream nor the task after it.
  Frames(2, 0.125f);
  EXPECT_EQ(sounds.entries, (std::vector<std::string>{"sound plays in frame 1"}));
  EXPECT_FALSE(tree->Enabled()) << "the capture's reset switched the tree off";
  EXPECT_TRUE(TaskJournal().entries.empty()) << "the task after the capture ran in a stopped tree";
  EXPECT_EQ(tree->CurrentState(), BehaviourTree::State::Stopped);
  // The tree is stopped from within its own child's tick, so the sequence and the capture task are
  // both still on the call path at that moment; each must end up not running.
  for (const platform::Task* task : tree->Tasks()) EXPECT_FALSE(task->IsRunning()) << task->Name() << " left running";
}

class PlaySoundTest : public TreeTest {
 protected:
  // Returns before any frame has run, which lets a test alter the task before its first tick.
  BehaviourTree& Spawn() {
    platform::BehaviourTreeFile& file = TreeFile(R"({"variables": [{"name": "Growl", "kind": "object"}],
        "root": {"task": "PlaySound", "fields": {"SoundAction": {"variable": "Growl"}}}})");
    BehaviourTree* tree = nullptr;
    Build([&](platform::Engine& e) {
      platform::SceneObject& o = e.CreateObject("Monster");
      growl = &e.CreateObject("Growl", &o.GetTransform()).AddComponent<RecordingSound>();
      growl->journal = &journal;
      tree = &o.AddComponent<BehaviourTree>();
      AssignField(*tree, "_restartWhenComplete", true);
      tree->SetTreeFile(&file);
    });
    // The variable holds the scene object, not the sound component; the task gets from the object
    // to the component on it.
    tree->Variables().Find("Growl")->object = &growl->Owner();
    return *tree;
  }
  Journal journal;
  RecordingSound* growl = nullptr;
};

TEST_F(PlaySoundTest, SucceedsInItsTickAndPlaysAgainWhenReachedAgain) {
  BehaviourTree& tree = Spawn();
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Success);
  Frames(1);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"sound plays in frame 1", "sound plays in frame 2"}));
}

// Without its sound the task answers Failure and plays nothing, even though "Growl" is still bound
// in the tree.
TEST_F(PlaySoundTest, ItsResetHookClearsTheStep) {
  BehaviourTree& tree = Spawn();
  tree.Root()->ResetValues();
  Frames(1);
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Failure);
  EXPECT_TRUE(journal.entries.empty());
}

// The mismatch is caught from the tree description alone, with no scene built, and the message
// leads to the task, the field and the variable's actual kind.
TEST_F(TreeTest, APlaySoundFieldNamingANumberVariableIsRefused) {
  EXPECT_THAT(RefusalOf(R"({"variables": [{"name": "Growl", "kind": "float"}],
      "root": {"task": "PlaySound", "fields": {"SoundAction": {"variable": "Growl"}}}})"),
              ::testing::HasSubstr("task 'PlaySound', field 'SoundAction.variable': variable 'Growl' is a float, not an "
                                   "object or transform that holds the component"));
}

}  // namespace
