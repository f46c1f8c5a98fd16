/*
 * Follows a pickable object from the press to its end: the kind goes into the inventory and the
 * bar at once, while the object itself flies to the hands and is replaced there by a model.
 * LoadKey sets up the level, the object with its glow, marker and pick-up step, and a probe that
 * writes the step's events to the journal. Tests then press and advance a counted number of
 * frames, comparing the position with a straight line towards the model. The frame length is part
 * of the expected numbers, so changing it changes the fractions in the tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actions/DummyAction.h"
#include "Int Objects/PickableObject.h"
#include "platform/core/MathUtil.h"
#include "support/PointingLevel.h"
#include "support/Steps.h"

using platform::Engine;
using platform::Quaternion;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Frames of 0.06 s: the 0.15 s flight stands at 0.4 of the way after the frame of the press and
// at 0.8 after the next, and ends in the third.
constexpr float kFrame = 0.06f;

// "Key" (kind key, with its glow, its pick-up step and a world marker) straight ahead, turned;
// the in-hands holder ahead and to the right of the eye, with a model of the key on it.
class PickableObjectTest : public PointingLevelTest {
 protected:
  static constexpr Vector3 kKeyAt{0.0f, kEyeHeight, 2.0f};

  // With withModel false, model stays null and Along must not be used. The shape is passed on to
  // the level, for example to leave the services out.
  void LoadKey(ObjectData& kind, bool withModel = true, PointingShape shape = {}) {
    LoadPointingLevel(
        [&](Engine& e) {
          item = &Interactive<PickableObject>(e, "Key", kind, kKeyAt);
          // A quarter turn gives the rotation of the flight something to blend away from.
          item->OwnTransform().SetRotation(platform::EulerRotation(Vector3(0.0f, 90.0f, 0.0f)));
          glow = &e.CreateObject("Key glow", &item->OwnTransform());
          step = &e.CreateObject("Key step").AddComponent<DummyAction>();
          SetField(*item, "_linkedHighlight", glow);
          // The field holds a pointer to the base type, so the type has to match it exactly when
          // it is set by name.
          SetField(*item, "_pickupAction", static_cast<MyAction*>(step));
          hands->SetLocalPosition(Vector3(0.4f, 1.2f, 0.5f));
          hands->SetLocalRotation(platform::EulerRotation(Vector3(20.0f, 0.0f, 0.0f)));
          if (withModel) model = Model(e, "Key model", kind);
        },
        shape);
    itemRef = item;
    markersController->ShowMarker(item->OwnTransform(), WorldMarkerType::DefaultTarget, 0.0f);
    // One frame passes before the first press, so that pointing and prompt are up to date.
    Frames(1, kFrame);
    // The probe needs a step that already exists, hence its place after the load.
    probe = std::make_unique<StepProbe>(*step, journal, "step");
  }

  Vector3 Position() const { return item->OwnTransform().Position(); }
  // Where the flight should stand at fraction t, towards the model as it is now.
  Vector3 Along(const Vector3& from, float t) const {
    return from + (model->OwnTransform().Position() - from) * t;
  }
  // Each axis has its own tolerance of 0.0001, and a failure names the axis as 0, 1 or 2.
  void ExpectNear(const Vector3& actual, const Vector3& expected) const {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
  }
  // The kind is compared by address, and the second slot must be empty, so a kind entered twice
  // would fail here.
  bool BarSelects(const ObjectData& kind) const {
    return slots[0]->Info() == &kind && slots[0]->IsSelected() && !slots[1]->Info();
  }

  PickableObject* item = nullptr;
  platform::Ref<PickableObject> itemRef;
  platform::SceneObject* glow = nullptr;
  DummyAction* step = nullptr;
  ObjectDummyView* model = nullptr;
  std::unique_ptr<StepProbe> probe;
};

TEST_F(PickableObjectTest, ThePressTakesTheKindIntoTheHandsAndTheBarAndSwitchesTheObjectOff) {
  LoadKey(*key);
  EXPECT_EQ(ShownName(), "Old key");
  PressInteract(kFrame);
  EXPECT_EQ(character->Inventory().ObjectInHands(), key.get());
  EXPECT_TRUE(BarSelects(*key));
  // The model waits for the flight to end, although the inventory already names the key.
  EXPECT_FALSE(model->Owner().ActiveSelf());
  EXPECT_FALSE(item->Owner().Find<platform::BoxCollider>()->Enabled());
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_THAT(MarkedTargets(), IsEmpty());
  // Start and stop both fall within the frame of the press, since this step ends as soon as it has
  // played.
  EXPECT_THAT(journal.entries, ElementsAre("step.start", "step.stop"));
  EXPECT_THAT(ServiceCalls(), ElementsAre("interstitial ObjectPickUp",
                                       "ObjectPickUp objectName=key"));
  // The prompt is checked a frame later, when pointing has run again with the collider off.
  Frames(1, kFrame);
  EXPECT_FALSE(PromptShown());  // the ray passes through it now
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The pick-up step plays last in the call: what it sees is what the call did before it.
TEST_F(PickableObjectTest, WithoutAModelItVanishesWithinTheFrameWithEveryOtherEffectInTheSameCall) {
  LoadKey(*lamp, false);
  std::vector<std::string> atStep;
  // The callback runs in the middle of the interaction, the one moment when the object has been
  // asked to go but still exists. After the frame that state can no longer be seen.
  probe->onStart = [&] {
    // Liveness is tested first, so that item is not dereferenced if the object is already gone.
    atStep.push_back(itemRef.IsLive() && item->Owner().IsDestroyRequested() ? "destroy asked" : "not asked");
    atStep.push_back(glow->ActiveSelf() ? "glow on" : "glow off");
    atStep.push_back(MarkedTargets().empty() ? "no marker" : "marked");
    atStep.push_back(std::to_string(ServiceCalls().size()) + " service calls");
  };
  PressInteract(kFrame);
  EXPECT_THAT(atStep, ElementsAre("destroy asked", "glow off", "no marker", "2 service calls"));
  EXPECT_FALSE(itemRef.IsLive());
  EXPECT_EQ(character->Inventory().ObjectInHands(), lamp.get());
  EXPECT_TRUE(BarSelects(*lamp));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(PickableObjectTest, ASecondInteractFindsItInUseAndDoesNothing) {
  LoadKey(*key);
  // Both calls come without a frame between them, so the second still has the same object in its
  // sights and must be turned away by the object itself.
  controller->Interact();
  controller->Interact();
  EXPECT_THAT(journal.entries, ElementsAre("step.start", "step.stop"));
  // Two calls are one pick-up: the advert and the report.
  EXPECT_EQ(ServiceCalls().size(), 2u);
  Frames(1, kFrame);
  PressInteract(kFrame);
  EXPECT_THAT(journal.entries, ElementsAre("step.start", "step.stop"));
  EXPECT_TRUE(BarSelects(*key));
}

TEST_F(PickableObjectTest, TheFlightStartsInPlaceCountsItsFirstFrameTwiceAndShowsTheModelAtTheEnd) {
  LoadKey(*key);
  const Vector3 start = Position();
  const Quaternion startRotation = item->OwnTransform().Rotation();
  std::vector<Vector3> atCall;
  // Records the position during the press itself, before the frame moves the object.
  probe->onStart = [&] { atCall.push_back(Position()); };

  PressInteract(kFrame);
  ASSERT_EQ(atCall.size(), 1u);
  ExpectNear(atCall[0], start);
  // 0.06 s of 0.15 s is 0.4; the next frame makes it 0.12 s, or 0.8. A third would reach 0.18 s,
  // past the end, so the object goes and the model appears.
  ExpectNear(Position(), Along(start, 0.4f));
  // The rotation takes the same fraction as the position, from the turned start towards the
  // model's rotation.
  EXPECT_TRUE(platform::ApproximatelyEqual(
      item->OwnTransform().Rotation(),
      platform::RotationBlend(startRotation, model->OwnTransform().Rotation(), 0.4f)));

  Frames(1, kFrame);
  ExpectNear(Position(), Along(start, 0.8f));
  EXPECT_FALSE(model->Owner().ActiveSelf());

  Frames(1, kFrame);
  EXPECT_FALSE(itemRef.IsLive());
  EXPECT_TRUE(model->Owner().ActiveSelf());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(PickableObjectTest, TheFlightFollowsTheHandsAsThePlayerMoves) {
  LoadKey(*key);
  const Vector3 start = Position();
  PressInteract(kFrame);
  // The player moves and turns in mid-flight. The start point stays where it was while the target
  // is read anew, so 0.8 is measured along a different line than in the first frame.
  player->GetTransform().SetPosition(Vector3(1.0f, 0.0f, -1.0f));
  player->GetTransform().SetRotation(platform::EulerRotation(Vector3(0.0f, 30.0f, 0.0f)));
  Frames(1, kFrame);
  ExpectNear(Position(), Along(start, 0.8f));
}

// The pass that follows the pause still takes the step its timer already allowed.
TEST_F(PickableObjectTest, TheFlightStandsStillWhileTheTimeScaleIsZero) {
  LoadKey(*key);
  const Vector3 start = Position();
  PressInteract(kFrame);
  // The first frame at scale zero still moves the object from 0.4 to 0.8, and the five after it
  // leave it there.
  engine.SetTimeScale(0.0f);
  Frames(1, kFrame);
  ExpectNear(Position(), Along(start, 0.8f));
  Frames(5, kFrame);
  ExpectNear(Position(), Along(start, 0.8f));
  EXPECT_TRUE(itemRef.IsLive());
  EXPECT_FALSE(model->Owner().ActiveSelf());
  engine.SetTimeScale(1.0f);
  // The first frame with time running again does not end the flight; the second does.
  Frames(1, kFrame);
  EXPECT_TRUE(itemRef.IsLive());
  Frames(1, kFrame);
  EXPECT_FALSE(itemRef.IsLive());
  EXPECT_TRUE(model->Owner().ActiveSelf());
}

TEST_F(PickableObjectTest, AKindAlreadyCarriedIsStillTakenAndTheInventoryStaysAsItWas) {
  LoadKey(*key);
  // Taking the kind and freeing the hands leaves it listed in the bar but not held, so the pick-up
  // meets a kind it already knows.
  character->OnPickupObject(*key);
  character->FreeHands();
  PressInteract(kFrame);
  // Together with the frame of the press these make the three frames of the flight.
  Frames(2, kFrame);
  EXPECT_FALSE(itemRef.IsLive());
  EXPECT_TRUE(model->Owner().ActiveSelf());
  EXPECT_EQ(character->Inventory().ObjectInHands(), key.get());
  EXPECT_EQ(slots[0]->Info(), key.get());
  // An empty second slot shows that the kind was not listed twice.
  EXPECT_EQ(slots[1]->Info(), nullptr);
}

TEST_F(PickableObjectTest, WithoutTheAdvertAndAnalyticsServicesNothingIsAskedOrReported) {
  LoadKey(*key, true, {.services = false});
  PressInteract(kFrame);
  EXPECT_THAT(ServiceCalls(), IsEmpty());
  EXPECT_TRUE(BarSelects(*key));
  EXPECT_THAT(journal.entries, ElementsAre("step.start", "step.stop"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The routine ends with its object; nothing shows the model then.
TEST_F(PickableObjectTest, AFlightCutShortByDeactivationNeverShowsTheModel) {
  LoadKey(*key);
  PressInteract(kFrame);
  item->Owner().SetActive(false);
  // Four frames would be more than enough to finish. The object still exists afterwards, because
  // its removal belongs to the end of the flight that never came.
  Frames(4, kFrame);
  EXPECT_TRUE(itemRef.IsLive());
  EXPECT_FALSE(model->Owner().ActiveSelf());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
