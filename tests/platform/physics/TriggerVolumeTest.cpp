#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/Physics.h"
#include "support/PhysicsScene.h"

using platform::Vector3;
using Entries = std::vector<std::string>;

namespace {

class TriggerVolume : public PhysicsTest {
 protected:
  // A trigger volume at the origin and a solid walker far off to the side.
  void SetUp() override {
    PhysicsTest::SetUp();
    volume = &LoggedBox("Volume", Vector3(0.0f), true, Vector3(2.0f));
    walker = &LoggedBox("Walker", kOutside, false);
  }

  void MoveWalker(const Vector3& to) { walker->OwnTransform().SetPosition(to); }

  const Vector3 kOutside{10.0f, 0.0f, 0.0f};
  const Vector3 kInside{0.5f, 0.0f, 0.0f};
  platform::BoxCollider* volume = nullptr;
  platform::BoxCollider* walker = nullptr;
};

TEST_F(TriggerVolume, WalkingInOutAndInAgainNotifiesBothSidesOncePerCrossing) {
  Steps(2);
  MoveWalker(kInside);
  Steps(3);  // staying inside raises nothing more
  MoveWalker(kOutside);
  Steps(2);
  MoveWalker(kInside);
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume enter Walker", "Walker enter Volume", "Volume exit Walker",
                                      "Walker exit Volume", "Volume enter Walker", "Walker enter Volume"}));
}

TEST_F(TriggerVolume, NotificationsComeAfterThePhysicsStepThatFindsTheOverlap) {
  MoveWalker(kInside);
  EXPECT_TRUE(journal.entries.empty()) << "nothing before a physics step";
  Frames(1, 0.01f);  // half a step: no physics step yet
  EXPECT_TRUE(journal.entries.empty());
  Frames(1, 0.01f);
  EXPECT_EQ(journal.entries.size(), 2u);
}

TEST_F(TriggerVolume, NothingHappensAtTimeScaleZero) {
  engine.SetTimeScale(0.0f);
  MoveWalker(kInside);
  Frames(10);
  EXPECT_TRUE(journal.entries.empty());
  engine.SetTimeScale(1.0f);
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume enter Walker", "Walker enter Volume"}));
}

TEST_F(TriggerVolume, TwoSolidCollidersOverlappingRaiseNothing) {
  volume->SetTrigger(false);
  MoveWalker(kInside);
  Steps(2);
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(TriggerVolume, TwoTriggersOverlappingNotifyEachOther) {
  walker->SetTrigger(true);
  MoveWalker(kInside);
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume enter Walker", "Walker enter Volume"}));
}

TEST_F(TriggerVolume, ExitsOfAStepComeBeforeItsEnters) {
  LoggedBox("Next", Vector3(3.0f, 0.0f, 0.0f), true, Vector3(2.0f));
  MoveWalker(kInside);
  Steps(1);
  journal.Clear();
  MoveWalker(Vector3(3.0f, 0.0f, 0.0f));
  Steps(1);
  // Pair by pair in the order the colliders began taking part: Walker before Next.
  EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker", "Walker exit Volume", "Walker enter Next",
                                      "Next enter Walker"}));
}

// The rule: a collider that stops taking part while inside ends the overlap at once, and only
// the side that is still live is told; one that starts taking part inside enters at the next
// physics step.
TEST_F(TriggerVolume, LeavingWhileInsideTellsOnlyTheSideStillLiveAtOnce) {
  struct Case {
    const char* name;
    std::function<void(platform::Collider&)> leave;
  } cases[] = {
      {"disabled", [](platform::Collider& c) { c.SetEnabled(false); }},
      {"deactivated", [](platform::Collider& c) { c.Owner().SetActive(false); }},
      {"parent deactivated",
       [this](platform::Collider& c) {
         platform::SceneObject& parent = Object("Parent", Vector3(0.0f));
         c.OwnTransform().SetParent(&parent.GetTransform());
         parent.SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveWalker(kInside);
    Steps(1);
    journal.Clear();
    c.leave(*walker);
    EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker"})) << "inside the switching call";
    Steps(2);
    EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker"})) << "and nothing later";
    walker->SetEnabled(true);
    walker->OwnTransform().SetParent(nullptr);
    walker->Owner().SetActive(true);
    EXPECT_EQ(journal.entries.size(), 1u) << "taking part again enters only at the next step";
    Steps(1);
    EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker", "Volume enter Walker", "Walker enter Volume"}));
    MoveWalker(kOutside);
    Steps(1);
    journal.Clear();
  }
}

TEST_F(TriggerVolume, TheVolumeLeavingTellsTheColliderInsideIt) {
  MoveWalker(kInside);
  Steps(1);
  journal.Clear();
  volume->SetEnabled(false);
  EXPECT_EQ(journal.entries, (Entries{"Walker exit Volume"}));
}

// Names the other side from inside the hook: the reference must still be usable.
class ExitReader : public platform::Script {
 public:
  Journal* journal = nullptr;

 protected:
  void OnTriggerVolumeExit(platform::Collider& other) override {
    journal->Add("exit " + other.Owner().Name() + (other.IsLive() ? " (live)" : " (gone)"));
  }
};

TEST_F(TriggerVolume, ADestroyedColliderInsideStillProducesAnExitNamingIt) {
  volume->Owner().AddComponent<ExitReader>().journal = &journal;
  MoveWalker(kInside);
  Steps(1);
  journal.Clear();
  engine.Destroy(walker->Owner());
  EXPECT_TRUE(journal.entries.empty()) << "destruction is deferred; until then it stays inside";
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker", "exit Walker (live)"}));
  Steps(2);
  EXPECT_EQ(journal.entries.size(), 2u);
}

TEST_F(TriggerVolume, DestroyingOnlyTheColliderComponentEndsTheOverlapToo) {
  MoveWalker(kInside);
  Steps(1);
  journal.Clear();
  engine.Destroy(*walker);
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker"}));
}

TEST_F(TriggerVolume, AnObjectActivatedInsideAVolumeEntersAtTheNextStep) {
  // The light case: a trigger on an object that is off until it is switched on inside a volume.
  platform::SceneObject& light = Object("Light", kInside);
  light.SetActive(false);
  light.AddComponent<platform::SphereCollider>().SetTrigger(true);
  light.AddComponent<TriggerLog>().journal = &journal;
  Steps(2);
  EXPECT_TRUE(journal.entries.empty());
  light.SetActive(true);
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume enter Light", "Light enter Volume"}));
}

TEST_F(TriggerVolume, TurningTheTriggerFlagOffEndsTheOverlapAtTheNextStep) {
  MoveWalker(kInside);
  Steps(1);
  journal.Clear();
  volume->SetTrigger(false);
  EXPECT_TRUE(journal.entries.empty());
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume exit Walker", "Walker exit Volume"}));
}

// Switches a collider off from inside its own enter notification.
class SwitchOffOnEnter : public platform::Script {
 public:
  platform::Collider* target = nullptr;

 protected:
  void OnTriggerVolumeEnter(platform::Collider&) override { target->SetEnabled(false); }
};

TEST_F(TriggerVolume, ASideSwitchedOffByAHandlerIsNotToldOfAnEnterOrExitAfterwards) {
  // The volume's handler switches the walker off while the enters are being sent: the walker's
  // side, not told of the enter yet, is told nothing; the volume gets its exit.
  volume->Owner().AddComponent<SwitchOffOnEnter>().target = walker;
  MoveWalker(kInside);
  Steps(1);
  EXPECT_EQ(journal.entries, (Entries{"Volume enter Walker", "Volume exit Walker"}));
  Steps(2);
  EXPECT_EQ(journal.entries.size(), 2u);
}

TEST_F(TriggerVolume, ASceneTornDownWithAColliderInsideSendsNothing) {
  MoveWalker(kInside);
  Steps(1);
  journal.Clear();
  engine.UnloadScene();
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(TriggerVolume, CollidersMovingWithOneBodyDoNotTriggerEachOther) {
  // The player's own light volume sits inside the player's capsule: no notifications between them.
  platform::SceneObject& player = walker->Owner();
  player.AddComponent<platform::RigidBody>().SetKinematic(true);
  platform::SceneObject& light = Object("Light", kOutside, &player.GetTransform());
  light.AddComponent<platform::SphereCollider>().SetTrigger(true);
  light.AddComponent<TriggerLog>().journal = &journal;
  Steps(2);
  EXPECT_TRUE(journal.entries.empty());
  MoveWalker(kInside);
  Steps(2);
  EXPECT_EQ(journal.entries, (Entries{"Volume enter Walker", "Walker enter Volume", "Volume enter Light",
                                      "Light enter Volume"}));
}

}  // namespace
