/*
 * Plays one whole errand in a level with physics: walk to a key, take it, walk on to a locked
 * door, open it with the key. SetUp builds the floor, the walking player, both interactive objects
 * and the door's step sequence; the test then drives it through raw input and presses of the
 * interact button. What it checks is the timing between the parts: what has happened in the frame
 * of a press, and what must wait for the key's flight or the door's slide to end. The order of the
 * blocks in the test is therefore the order of play and cannot be changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Actions/ActionSequence.h"
#include "Actions/EnableColliderAction.h"
#include "Actions/EnableObjectAction.h"
#include "Actions/MoveAction.h"
#include "Actions/RemoveInventoryItemAction.h"
#include "Character/FirstPersonCharacterInput.h"
#include "Int Objects/PickableObject.h"
#include "Int Objects/UsableObject.h"
#include "platform/core/Curve.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FirstPersonWalker.h"
#include "platform/physics/RigidBody.h"
#include "support/PointingLevel.h"
#include "support/Steps.h"

using platform::Engine;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fifty frames make a second, so the 500 frames of the walk are 10 s and the 30 frames after
// opening are 0.6 s.
constexpr float kFrame = 0.02f;

// The player walks on a floor along +z with the movement kit. Ahead, at eye height: the key
// (pickable, 7 units away, out of reach at the start) and behind it the cellar door (usable, needs
// the key), whose use plays one sequence: its collider off at once, a slide up over 0.5 s, then
// the key taken back and the cellar light switched on.
class PickUpAndUseTest : public PointingLevelTest {
 protected:
  void SetUp() override {
    PointingLevelTest::SetUp();
    LoadPointingLevel([&](Engine& e) {
      auto& floor = e.CreateObject("Floor").AddComponent<platform::BoxCollider>();
      // The box is one unit thick, so a centre at -0.5 puts its top face at height 0, where the
      // player stands.
      floor.OwnTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
      floor.SetSize(Vector3(60.0f, 1.0f, 60.0f));
      player->AddComponent<platform::CapsuleCollider>().SetCenter(Vector3(0.0f, 1.0f, 0.0f));
      player->AddComponent<platform::RigidBody>();
      SetField(player->AddComponent<platform::FirstPersonWalker>(), "cameraPitch", &View());
      player->AddComponent<FirstPersonCharacterInput>();

      keyObject = &Interactive<PickableObject>(e, "Key", *key, Vector3(0.0f, kEyeHeight, 7.0f));
      hands->SetLocalPosition(Vector3(0.3f, 1.2f, 0.4f));
      keyModel = Model(e, "Key in hands", *key);

      door = &Interactive<UsableObject>(e, "Cellar door", *doorKind, Vector3(0.0f, kEyeHeight, 10.0f));
      SetField(*door, "_requiredObject", key.get());
      light = &e.CreateObject("Cellar light");
      // It starts switched off so that the last step of the sequence has a visible effect.
      light->SetActive(false);
      // This has to come after door and light are assigned, because OpeningSequence reads both.
      SetField(*door, "_useActions", StepList({&OpeningSequence(e)}));
    });
    // The key object is destroyed when its flight ends, which leaves keyObject dangling; the
    // reference can still be asked whether it is live.
    keyRef = keyObject;
  }

  // Builds the four steps and the sequence that plays them. They run in the order of the
  // "_actions" list at the end, not in the order they are created here.
  ActionSequence& OpeningSequence(Engine& e) {
    auto& steps = e.CreateObject("Door steps");
    auto& unblock = steps.AddComponent<EnableColliderAction>();
    SetField(unblock, "_collider", door->Owner().Find<platform::BoxCollider>());
    // The flag turns the step round: it switches the collider off.
    SetField(unblock, "_disable", true);
    auto& slide = e.CreateObject("Door slide").AddComponent<MoveAction>();
    SetField(slide, "_target", &door->OwnTransform());
    // Only the height differs from where the door was placed, so it rises 2 units straight up.
    SetField(slide, "_finalLocalPosition", Vector3(0.0f, kEyeHeight + 2.0f, 10.0f));
    SetField(slide, "_animTime", 0.5f);
    // A straight line from (0, 0) to (1, 1) makes the share of the way equal to the share of the
    // time.
    SetField(slide, "_ease", platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto& takeKey = steps.AddComponent<RemoveInventoryItemAction>();
    SetField(takeKey, "_objectToRemove", key.get());
    auto& lightUp = steps.AddComponent<EnableObjectAction>();
    SetField(lightUp, "_targetObject", light);
    SetField(lightUp, "_enable", true);
    opening = &e.CreateObject("Opening").AddComponent<ActionSequence>();
    SetField(*opening, "_actions", StepList({&unblock, &slide, &takeKey, &lightUp}));
    return *opening;
  }

  // Walks forward until the prompt shows `name`, at most 10 s; then stands still.
  void WalkUntilPrompted(const std::string& name) {
    // Running out of frames is no failure here, so the callers assert the shown name afterwards.
    // The ten frames at the end, 0.2 s, let the player come to rest before the next press.
    platform::Input& input = engine.System<platform::Input>();
    input.SetRawAxis(platform::InputAxis::Vertical, 1.0f);
    for (int i = 0; i < 500 && ShownName() != name; ++i) Frames(1, kFrame);
    input.SetRawAxis(platform::InputAxis::Vertical, 0.0f);
    Frames(10, kFrame);
  }

  std::unique_ptr<ObjectData> doorKind = MakeObjectKind("cellar door", "door_name");
  PickableObject* keyObject = nullptr;
  platform::Ref<PickableObject> keyRef;
  ObjectDummyView* keyModel = nullptr;
  UsableObject* door = nullptr;
  platform::SceneObject* light = nullptr;
  ActionSequence* opening = nullptr;
};

TEST_F(PickUpAndUseTest, ThePlayerWalksUpTakesTheKeyAndOpensTheCellarDoorWithIt) {
  EXPECT_FALSE(PromptShown());

  WalkUntilPrompted("Old key");
  ASSERT_EQ(ShownName(), "Old key");
  EXPECT_TRUE(PromptShown());
  // The player started at z 0, so this shows that the prompt came from walking and not from the
  // start position.
  EXPECT_GT(player->GetTransform().Position().z, 1.0f);

  PressInteract(kFrame);
  EXPECT_TRUE(slots[0]->IsSelected());
  EXPECT_EQ(slots[0]->Info(), key.get());
  EXPECT_FALSE(keyModel->Owner().ActiveSelf());  // still flying
  // Ten frames are 0.2 s, longer than the key's flight, so the object is gone and its model in the
  // hands has taken over.
  Frames(10, kFrame);
  EXPECT_FALSE(keyRef.IsLive());
  EXPECT_TRUE(keyModel->Owner().ActiveSelf());
  EXPECT_EQ(character->Inventory().ObjectInHands(), key.get());

  WalkUntilPrompted("Cellar door");
  ASSERT_EQ(ShownName(), "Cellar door");
  // Attached just before the press, so the journal holds nothing but this opening.
  StepProbe watch(*opening, journal, "opening");
  PressInteract(kFrame);
  // There is no stop event yet, because the sequence is waiting for the slide.
  EXPECT_THAT(journal.entries, ElementsAre("opening.start"));
  EXPECT_FALSE(door->Owner().Find<platform::BoxCollider>()->Enabled());
  EXPECT_LT(door->OwnTransform().Position().y, kEyeHeight + 2.0f);
  // The key leaves the hands only after the slide, so it is still held while the door moves.
  EXPECT_EQ(character->Inventory().ObjectInHands(), key.get());
  EXPECT_FALSE(light->ActiveSelf());

  // 0.6 s outlasts the 0.5 s slide and leaves a few frames for the two steps behind it.
  Frames(30, kFrame);
  EXPECT_THAT(journal.entries, ElementsAre("opening.start", "opening.stop"));
  EXPECT_NEAR(door->OwnTransform().Position().y, kEyeHeight + 2.0f, 1e-4f);
  EXPECT_EQ(character->Inventory().ObjectInHands(), nullptr);
  EXPECT_FALSE(keyModel->Owner().ActiveSelf());
  EXPECT_EQ(slots[0]->Info(), nullptr);
  EXPECT_TRUE(light->ActiveSelf());
  EXPECT_FALSE(PromptShown());
  // The list covers the whole errand: each of the two interactions asks for an advert first and
  // then sends its report.
  EXPECT_THAT(ServiceCalls(), ElementsAre("interstitial ObjectPickUp",
                                       "ObjectPickUp objectName=key",
                                       "interstitial ObjectUsed",
                                       "ObjectUsed objectName=cellar door"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
