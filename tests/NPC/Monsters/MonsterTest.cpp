/*
 * Checks a monster's reset: its behaviour tree and agent go off at once, its body returns to the
 * start pose with the physics step, and tree and agent come back on after one second. MonsterLevel
 * supplies the floor's tree file and the monster's components; one fixture then lets the monster
 * walk off first, the other keeps it inactive from the load. Timing is checked by counting frames
 * against the one-second wait. The last case reads a scene whose monster lacks its required
 * siblings and expects a load error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "NPC/Monsters/Monster.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/physics/SphereCollider.h"
#include "support/FieldAssign.h"
#include "support/NavScene.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "support/TraceRecorder.h"
#include "support/TreeFixture.h"

using platform::BehaviourTree;
using platform::NavMeshAgent;
using platform::Vector3;

namespace {

// The box floor, on which a monster's tree runs one task "hunt" that keeps running.
class MonsterLevel : public TreeTest, public BoxLevel {
 protected:
  // The task never finishes by itself, so the tree stays in the Running state that On() looks for.
  platform::BehaviourTreeFile& HuntTree() {
    return TreeFile(R"({"root": {"task": "Probe", "fields": {"label": "hunt", "answers": "R"}}})");
  }
  // A monster's kit after whatever `object` already carries: a kinematic body, an agent, the tree.
  static Monster& AddMonster(platform::SceneObject& object, platform::BehaviourTreeFile& tree) {
    // Monster goes on last, when the body, agent and tree it requires are already on the object.
    object.AddComponent<platform::RigidBody>().SetKinematic(true);
    object.AddComponent<NavMeshAgent>();
    object.AddComponent<BehaviourTree>().SetTreeFile(&tree);
    return object.AddComponent<Monster>();
  }
};

// A monster starting at (-5, 0, 0) facing +z; frames of 0.25 s.
class MonsterTest : public MonsterLevel {
 protected:
  static constexpr float kFrame = 0.25f;
  const Vector3 kStart{-5.0f, 0.0f, 0.0f};

  void SetUp() override {
    TreeTest::SetUp();
    platform::BehaviourTreeFile& file = HuntTree();
    Build([&](platform::Engine& e) {
      Floor(e);
      platform::SceneObject& o = e.CreateObject("Monster");
      o.GetTransform().SetPosition(kStart);
      o.AddComponent<platform::SphereCollider>().SetCenter({0.0f, 0.5f, 0.0f});
      monster = &AddMonster(o, file);
      agent = o.Find<NavMeshAgent>();
      tree = o.Find<BehaviourTree>();
    });
    Frames(1, kFrame);
    agent->SetDestination({5.0f, 0.0f, 0.0f});
    // Two seconds of walking towards +x take the monster away from its start, so that a reset has
    // something to undo.
    Frames(8, kFrame);
  }

  Vector3 At() const { return monster->OwnTransform().Position(); }
  // Off and On are not opposites: with only one of tree and agent enabled both are false, so a
  // half-switched monster fails either check.
  bool Off() const { return !tree->Enabled() && !agent->Enabled(); }
  bool On() const {
    return tree->Enabled() && agent->Enabled() && agent->IsOnMesh() &&
           tree->CurrentState() == BehaviourTree::State::Running;
  }

  Monster* monster = nullptr;
  BehaviourTree* tree = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(MonsterTest, ResetSendsItBackWithTreeAndAgentOffForOneSecond) {
  ASSERT_GT(glm::distance(At(), kStart), 2.0f) << "it walked off first";
  // Drops what the walk wrote, so the entries below come from the reset alone.
  TaskJournal().Clear();
  monster->ResetBehaviourAndPosition();
  EXPECT_TRUE(Off());
  EXPECT_EQ(Entries(), "hunt.end") << "a plain disable stops the tree";
  Frames(1, kFrame);
  EXPECT_LT(glm::distance(At(), kStart), 0.01f) << "the body moved back with the physics step";
  // Three frames make 0.75 s, still inside the wait; the two after them make 1.25 s, past it.
  Frames(2, kFrame);
  EXPECT_TRUE(Off());
  Frames(2, kFrame);
  EXPECT_TRUE(On());
  EXPECT_LT(glm::distance(At(), kStart), 0.25f) << "the agent starts again where the monster stands";
}

// The second reset comes at 0.5 s and does not cancel the first wait. At 1.25 s the monster is on
// through the first routine, since the second is not due until 1.5 s. Both parts are then switched
// off by hand, so finding them on at 1.75 s can only be the second routine's work.
TEST_F(MonsterTest, TwoResetsWithinASecondReenableOneSecondAfterEach) {
  monster->ResetBehaviourAndPosition();
  Frames(2, kFrame);
  monster->ResetBehaviourAndPosition();
  Frames(3, kFrame);  // 1.25 s after the first call
  EXPECT_TRUE(On()) << "the first routine";
  tree->SetEnabled(false);
  agent->SetEnabled(false);
  Frames(2, kFrame);  // 1.25 s after the second call
  EXPECT_TRUE(On()) << "the second routine switches them on again";
}

TEST_F(MonsterTest, DeactivatedDuringTheWaitItStaysOffAndIsNeverToldHuntingAgain) {
  const TraceRecorder trace;
  monster->ResetBehaviourAndPosition();
  Frames(1, kFrame);
  monster->Owner().SetActive(false);
  // Two seconds inactive and two more after reactivation are well past the wait, so the
  // deactivation ended it for good and did not merely pause it.
  Frames(8, kFrame);
  monster->Owner().SetActive(true);
  Frames(8, kFrame);
  EXPECT_TRUE(Off());
  EXPECT_THAT(trace.Of({"monster"}), ::testing::ElementsAre("monster reset 'Monster'"));
}

TEST_F(MonsterTest, TheStartPoseIsTheOneAtCreation) {
  monster->ResetBehaviourAndPosition();
  // 1.5 s lets the wait end, so the agent is enabled again before it gets a new destination. That
  // lies in another direction, so the second reset has both a position and a rotation to restore.
  Frames(6, kFrame);
  agent->SetDestination({5.0f, 0.0f, 5.0f});
  Frames(10, kFrame);
  monster->ResetBehaviourAndPosition();
  Frames(1, kFrame);
  EXPECT_LT(glm::distance(At(), kStart), 0.01f);
  EXPECT_NEAR(monster->OwnTransform().Forward().z, 1.0f, 1e-3f) << "turned back to its start rotation";
}

// The tree and the agent are back on after one second, four frames.
TEST_F(MonsterTest, TheTraceHearsTheResetAtOnceAndTheHuntOneSecondLater) {
  // The recorder has to exist before the reset, whose first line is told during the call.
  const TraceRecorder trace;
  monster->ResetBehaviourAndPosition();
  EXPECT_THAT(trace.Of({"monster"}), ::testing::ElementsAre("monster reset 'Monster'"));
  Frames(3, kFrame);
  EXPECT_THAT(trace.Of({"monster"}), ::testing::ElementsAre("monster reset 'Monster'")) << "still waiting";
  Frames(1, kFrame);
  EXPECT_THAT(trace.Of({"monster"}), ::testing::ElementsAre("monster reset 'Monster'", "monster hunts again 'Monster'"));
}

// A monster placed at (3, 0, 2) facing +x on an object that is inactive from the level's load, so
// its creation hook waits for the activation.
class InactiveMonsterTest : public MonsterLevel {
 protected:
  const Vector3 kPlaced{3.0f, 0.0f, 2.0f};

  void SetUp() override {
    TreeTest::SetUp();
    platform::BehaviourTreeFile& file = HuntTree();
    Build([&](platform::Engine& e) {
      Floor(e);
      object = &e.CreateObject("Monster");
      object->GetTransform().SetPosition(kPlaced);
      // A quarter turn about y takes the forward axis from +z to +x, hence the checks for
      // Forward().x near 1.
      object->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f)));
      monster = &AddMonster(*object, file);
      body = object->Find<platform::RigidBody>();
      // Switched off while the level is still being built, so no frame sees the monster active.
      object->SetActive(false);
    });
    Frames(1);
  }

  Vector3 At() const { return object->GetTransform().Position(); }

  platform::SceneObject* object = nullptr;
  platform::RigidBody* body = nullptr;
  Monster* monster = nullptr;
};

// No start pose has been taken yet. The placement is away from the origin and turned, so a jump to
// a default pose would show in either check.
TEST_F(InactiveMonsterTest, AResetBeforeItsActivationLeavesItWhereItStands) {
  monster->ResetBehaviourAndPosition();
  Frames(1);
  EXPECT_LT(glm::distance(At(), kPlaced), 0.01f);
  EXPECT_NEAR(object->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(InactiveMonsterTest, ActivatedAfterAResetItsStartPoseIsTheLevelsPlacement) {
  monster->ResetBehaviourAndPosition();
  object->SetActive(true);
  Frames(1);
  // The identity rotation faces the body along +z, and the new place is about 9.2 units from the
  // old, so the later checks cannot pass by standing still.
  body->MovePosition({-4.0f, 0.0f, -4.0f});
  body->MoveRotation(platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  Frames(1);
  ASSERT_GT(glm::distance(At(), kPlaced), 5.0f) << "it was moved away";
  monster->ResetBehaviourAndPosition();
  Frames(1);
  EXPECT_LT(glm::distance(At(), kPlaced), 0.01f);
  EXPECT_NEAR(object->GetTransform().Forward().x, 1.0f, 1e-3f) << "turned back to its placed rotation";
}

TEST_F(TreeTest, AMonsterWithoutItsRequiredSiblingsIsRefused) {
  try {
    platform::SceneReader::Read(std::string(R"({"objects": [{"name": "Monster", "components": [{"type": "Monster"}]}]})"),
                                "Assets/_Scenes/Bad.scene", Store());
    FAIL() << "accepted";
  } catch (const platform::LoadError& e) {
    // The three missing siblings are named in one message, not just the first.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("missing required components on this object: BehaviourTree, "
                                               "NavMeshAgent, RigidBody"));
  }
}

}  // namespace
