/*
 * Checks which object the player points at, which prompt appears for it and which object receives
 * Interact. Most tests load a level with a door ahead and a box to the right, turn the view, run a
 * frame and read the prompt or the journal. The ray is cast in a frame, so a turn of the view
 * shows after the next one, and Interact uses the object found by then. Probes on the objects
 * write the calls into a shared journal. The last test runs the controller in a scene without a
 * prompt.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Character/InteractiveController.h"
#include "Int Objects/InteractiveObject.h"
#include "platform/render/Camera.h"
#include "support/PlayerScene.h"
#include "support/PointingLevel.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Notes every Interact it receives, with the kind held.
class InteractProbe : public InteractiveObject {
 public:
  Journal* journal = nullptr;
  // Null means empty hands and is written out as such, so one entry tells which object was called
  // and with what. `journal` is not checked, so it has to be set before the first call.
  void Interact(ObjectData* objectInHands) override {
    journal->Add(Owner().Name() + " interact " + (objectInHands ? objectInHands->Id() : std::string("empty hands")));
  }
};

// "Door" (kind key) straight ahead at 3 units, "Box" (kind fuse) 3 units to the right of it.
class InteractiveControllerTest : public PointingLevelTest {
 protected:
  static constexpr Vector3 kDoor{0.0f, kEyeHeight, 3.0f};
  // At the same z as the door, so a camera moved to x = 3 with its view unturned faces the box.
  // The test of the replacement camera relies on that.
  static constexpr Vector3 kBox{3.0f, kEyeHeight, 3.0f};

  // `more` runs last in the same build step, when door and box already exist. After loading the
  // door is already pointed at, so a test needs no frame of its own before its first check.
  void LoadDoorAndBox(const std::function<void(Engine&)>& more = {}) {
    LoadPointingLevel([&](Engine& e) {
      door = &Interactive<InteractProbe>(e, "Door", *key, kDoor);
      door->journal = &journal;
      box = &Interactive<InteractProbe>(e, "Box", *fuse, kBox);
      box->journal = &journal;
      if (more) more(e);
    });
  }

  InteractProbe* door = nullptr;
  InteractProbe* box = nullptr;
};

TEST_F(InteractiveControllerTest, PointingShowsThePromptWithTheNameInTheDeviceLanguage) {
  struct Case {
    const char* locale;
    const char* shown;
  };
  for (const Case& c : {Case{"en_US", "Old key"}, Case{"ru_RU", "Старый ключ"}}) {
    SCOPED_TRACE(c.locale);
    // The language is set before the load, so the level starts in it; a change while a prompt is
    // showing is not covered.
    names.SetLanguage(c.locale);
    LoadDoorAndBox();
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(ShownName(), c.shown);
  }
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(InteractiveControllerTest, LookingAwayHidesThePromptAndLookingBackShowsItAgain) {
  LoadDoorAndBox();
  // The mirror image of the box's place, where nothing stands.
  LookAt(Vector3(-3.0f, kEyeHeight, 3.0f));
  Frames(1);
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(ShownName(), "");
  LookAt(kDoor);
  Frames(1);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(ShownName(), "Old key");
}

// The button and the label note their activity changes: switching must not hide them between.
TEST_F(InteractiveControllerTest, TurningStraightToAnotherObjectSwitchesThePromptInOneFrameWithoutHidingIt) {
  LoadDoorAndBox([&](Engine&) {
    interactionButton->AddComponent<Recorder>().Use(journal, "button");
    objectNameText->Owner().AddComponent<Recorder>().Use(journal, "label");
  });
  EXPECT_EQ(ShownName(), "Old key");
  LookAt(kBox);
  // Drops what was noted during loading, so the loop below sees the one frame of the switch.
  journal.Clear();
  Frames(1);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(ShownName(), "Fuse");
  for (const std::string& entry : journal.entries) {
    EXPECT_EQ(entry.find("disable"), std::string::npos) << entry;
  }
}

TEST_F(InteractiveControllerTest, OnlyAnInteractiveObjectOnTheHitCollidersOwnObjectIsPointed) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> build;
  };
  // Both builders put a collider at z = 2, in front of the door at z = 3. The first hit decides:
  // neither a parent above the collider nor the door behind it is taken instead.
  const std::vector<Case> cases = {
      {"a collider below an interactive parent",
       [this](Engine& e) {
         auto& parent = e.CreateObject("Cupboard");
         parent.GetTransform().SetPosition(Vector3(0.0f, kEyeHeight, 2.0f));
         SetField(parent.AddComponent<InteractiveObject>(), "Info", lamp.get());
         Solid(e, "Cupboard door", Vector3(0.0f, kEyeHeight, 2.0f), &parent.GetTransform());
       }},
      {"a plain collider in front",
       [this](Engine& e) { Solid(e, "Wall", Vector3(0.0f, kEyeHeight, 2.0f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDoorAndBox(c.build);
    EXPECT_FALSE(PromptShown());
    // The cupboard has no probe and could not write an entry, so the empty journal shows that the
    // door behind is not reached.
    PressInteract();
    EXPECT_THAT(journal.entries, IsEmpty());
  }
}

TEST_F(InteractiveControllerTest, TheRayReachesOnlyItsLengthAndItsLayers) {
  struct Case {
    const char* name;
    float distance;
    int layer;
    bool pointed;
  };
  // The distance is that of the lamp's position, while the ray meets its collider's surface, hence
  // a margin of 0.6 on both sides of the reach. The last lamp stands nearer than the door other
  // tests point at, so its layer is what keeps it out.
  const Case cases[] = {
      {"within reach", kReach - 0.6f, kInteractiveLayer, true},
      {"beyond reach", kReach + 0.6f, kInteractiveLayer, false},
      {"on another layer", 2.0f, kInteractiveLayer + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPointingLevel([&](Engine& e) {
      Interactive<InteractiveObject>(e, "Lamp", *lamp, Vector3(0.0f, kEyeHeight, c.distance)).Owner().SetLayer(c.layer);
    });
    EXPECT_EQ(PromptShown(), c.pointed);
  }
}

TEST_F(InteractiveControllerTest, InteractHandsTheHeldKindToThePointedObjectOnly) {
  LoadDoorAndBox();
  PressInteract();
  character->SetObjectInHands(*lamp);
  PressInteract();
  // Behind the player there is nothing, so the third press must add no entry, even with the lamp
  // still in hand.
  LookAt(Vector3(0.0f, kEyeHeight, -3.0f));
  Frames(1);
  PressInteract();
  EXPECT_THAT(journal.entries, ElementsAre("Door interact empty hands", "Door interact lamp"));
}

TEST_F(InteractiveControllerTest, WhileDisabledNoRayIsCastThePromptIsHiddenAndInteractDoesNothing) {
  LoadDoorAndBox();
  controller->Disable(true);
  // No frame has run since Disable, so the prompt is hidden inside the call.
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(ShownName(), "");
  // The view still faces the door, so a ray cast in these frames would bring the prompt back.
  Frames(2);
  EXPECT_FALSE(PromptShown());
  // Tried through the key and by a direct call, so the result does not rest on the key being
  // ignored.
  PressInteract();
  controller->Interact();
  EXPECT_THAT(journal.entries, IsEmpty());

  controller->Disable(false);
  controller->Interact();  // nothing is pointed until the next ray
  EXPECT_THAT(journal.entries, IsEmpty());
  Frames(1);
  EXPECT_EQ(ShownName(), "Old key");
  PressInteract();
  EXPECT_THAT(journal.entries, ElementsAre("Door interact empty hands"));
}

TEST_F(InteractiveControllerTest, APointedObjectThatIsDestroyedCannotBeInteractedWith) {
  LoadDoorAndBox();
  // Destroy leaves the object in place until FlushDestructions. The first Interact therefore still
  // reaches the door and writes the one entry; the second finds it gone and must not use the old
  // pointer.
  engine.Destroy(door->Owner());
  controller->Interact();
  engine.FlushDestructions();
  controller->Interact();
  EXPECT_THAT(journal.entries, ElementsAre("Door interact empty hands"));
  Frames(1);
  EXPECT_FALSE(PromptShown());
}

TEST_F(InteractiveControllerTest, ANewMainCameraTakesOverOnceTheCachedOneIsGone) {
  LoadDoorAndBox();
  engine.Destroy(camera->Owner());
  auto& other = engine.CreateObject("Other Camera").AddComponent<platform::Camera>();
  // The view of the new camera is not turned, and from x = 3 the box lies straight ahead at 3
  // units.
  other.SetMain(true);
  other.OwnTransform().SetPosition(Vector3(3.0f, kEyeHeight, 0.0f));
  Frames(1);
  EXPECT_EQ(ShownName(), "Fuse");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(InteractiveControllerTest, WithoutAMainCameraNothingIsPointedAndThatIsSaidOnce) {
  LoadDoorAndBox();
  camera->SetMain(false);
  Frames(1);
  EXPECT_EQ(ShownName(), "Old key");  // the cached camera still points
  engine.Destroy(camera->Owner());
  // Three frames without a camera must give one line, so the message is not repeated per frame.
  Frames(3);
  EXPECT_FALSE(PromptShown());
  EXPECT_THAT(ErrorLines(), ElementsAre("InteractiveController on Player finds no main camera to point with."));
}

// A player on its own, without an interface manager: nothing to show a prompt on, no complaint.
class InteractiveControllerWithoutInterfaceTest : public PlayerScene {};

TEST_F(InteractiveControllerWithoutInterfaceTest, PointingAndInteractingStillWork) {
  InteractProbe* crate = nullptr;
  Journal journal;
  BuildPlayer([&](Engine& e) {
    auto& object = e.CreateObject("Crate");
    object.GetTransform().SetPosition(Vector3(0.0f, 1.6f, 2.0f));
    object.AddComponent<platform::BoxCollider>();
    crate = &object.AddComponent<InteractProbe>();
    crate->journal = &journal;
    auto& controller = *player->Find<InteractiveController>();
    // The reach and the layers are set by hand here. The crate at 2 units lies well within 5.
    SetField(controller, "_maxDistance", 5.0f);
    SetField(controller, "_interactiveMask", platform::kAllLayers);
  });
  // The ray has to find the crate before the key goes down, since Interact works on what is
  // already pointed at.
  Frames(2);
  Keys().ChangeKey(platform::Key::E, true);
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("Crate interact empty hands"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
