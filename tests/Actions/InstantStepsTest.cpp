/*
 * Checks the steps that do their whole work inside one call, such as switching a collider or an
 * object, swapping a material, changing a parent or picking up an item. Kinds() gives a table of
 * builders, and the shared tests run it through plain play, delayed play, instant play and one
 * sequence, asking applied() of the built step whether the effect is there. Tests of a single kind
 * then cover repeats, empty entries and missing targets. Step events go through probes into a
 * journal that Take() empties, while error lines gather in the platform log until it is cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Actions/ActionSequence.h"
#include "Actions/DummyAction.h"
#include "Actions/EnableColliderAction.h"
#include "Actions/EnableComponentAction.h"
#include "Actions/EnableObjectAction.h"
#include "Actions/FinalAction.h"
#include "Actions/MaterialAction.h"
#include "Actions/ParentAction.h"
#include "Actions/MarkerAction.h"
#include "Actions/PickupItemAction.h"
#include "Actions/RemoveComponentAction.h"
#include "Actions/RemoveInventoryItemAction.h"
#include "Actions/RigidbodyAction.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/ObjectKinds.h"
#include "support/PlayerScene.h"
#include "platform/core/MathUtil.h"
#include "support/Recorder.h"
#include "support/Steps.h"

using platform::Quaternion;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A step built for one case, and whether its effect is in place now.
struct Built {
  MyAction* step = nullptr;
  std::function<bool()> applied;
};

// Notes the inventory's events as "add <id>" and "remove <id>".
class InventoryWatch {
 public:
  InventoryWatch(Inventory& inventory, Journal& journal) : journal_(journal) {
    // Registers this object's address with both events, so the watch must stay where it is; the
    // fixture holds it by unique_ptr.
    inventory.AddItemEvent.Subscribe(this, &InventoryWatch::OnAdd);
    inventory.RemoveItemEvent.Subscribe(this, &InventoryWatch::OnRemove);
  }

 private:
  void OnAdd(ObjectData* kind) { journal_.Add("add " + kind->Id()); }
  void OnRemove(ObjectData* kind) { journal_.Add("remove " + kind->Id()); }
  Journal& journal_;
};

// A row of the table in Kinds(). The build function creates its objects only when called, so a row
// that a test has not reached yet leaves no trace in the scene. ownInstantForm says whether
// PlayInstantly applies the effect or only writes an error line.
struct KindCase {
  const char* kind;
  bool ownInstantForm;
  std::function<Built()> build;
};

// A player holding nothing, with an in-hands model of "key" and one of "fuse" (shown).
class InstantStepsTest : public PlayerScene {
 public:
  void SetUp() override {
    // The player must be built before the watch, which subscribes to the character's inventory.
    // The models are made inside the build callback, together with the player.
    PlayerScene::SetUp();
    BuildPlayer([&](platform::Engine& e) {
      keyModel = Model(e, "KeyModel", *key);
      fuseModel = Model(e, "FuseModel", *fuse);
    });
    inventory = std::make_unique<InventoryWatch>(character->Inventory(), inventoryEvents);
  }

  // Public, like the other helpers, because the lambdas in the missing-target test call it through
  // an InstantStepsTest reference; a TEST_F body belongs to a derived class, and protected access
  // through a base reference does not compile.
  platform::SceneObject& Object(const std::string& name) { return engine.CreateObject(name); }

  // The fixture keeps the probe, so callers may ignore the result or use it to set onStart and
  // onStop before playing.
  StepProbe& Watch(MyAction& step, const std::string& label) {
    probes_.push_back(std::make_unique<StepProbe>(step, journal, label));
    return *probes_.back();
  }

  std::vector<std::string> Take() {
    // Swapping hands over the entries and leaves the journal empty, so successive calls split a
    // test into phases.
    std::vector<std::string> out;
    out.swap(journal.entries);
    return out;
  }

  // Runs while RemoveItemEvent is being raised, so it catches what the hands hold at that moment
  // rather than after the step has finished.
  void NoteHands(ObjectData*) {
    const ObjectData* held = character->Inventory().ObjectInHands();
    handsAtRemove.push_back(held ? held->Id() : "none");
  }

  // Compares addresses, not ids: another kind with the same id would not count.
  bool Holds(const ObjectData& kind) const { return character->Inventory().ObjectInHands() == &kind; }

  // One case per kind, each switching its target away from the state it starts in.
  std::vector<KindCase> Kinds() {
    // The cases share one scene and one inventory, which matters to the sequence test. Building
    // the fuse case puts the fuse in the hands; when the chain plays, the pickup swaps it for the
    // key and the removal then takes out the fuse while the key stays held, so both effects are in
    // place at the end.
    return {
        {"EnableColliderAction", true,
         [this] {
           auto& wall = Object("Wall").AddComponent<platform::BoxCollider>();
           auto& step = Object("Pass").AddComponent<EnableColliderAction>();
           SetField(step, "_disable", true);
           SetField(step, "_collider", &wall);
           return Built{&step, [&wall] { return !wall.Enabled(); }};
         }},
        {"EnableComponentAction", true,
         [this] {
           auto& target = Object("Lamp").AddComponent<Recorder>();
           auto& step = Object("Switch").AddComponent<EnableComponentAction>();
           SetField(step, "_disable", true);
           SetField(step, "_component", &target);
           return Built{&step, [&target] { return !target.Enabled(); }};
         }},
        {"EnableObjectAction", true,
         [this] {
           auto& door = Object("Door");
           // Started inactive so that applied() is false before the step plays; the tests compare
           // it before and after.
           door.SetActive(false);
           auto& step = Object("Open").AddComponent<EnableObjectAction>();
           SetField(step, "_targetObject", &door);
           SetField(step, "_enable", true);
           return Built{&step, [&door] { return door.ActiveSelf(); }};
         }},
        {"FinalAction", false,
         [this] {
           auto& block = Object("The end");
           block.SetActive(false);
           auto& step = Object("Finish").AddComponent<FinalAction>();
           SetField(step, "_finalBlockUI", &block);
           return Built{&step, [&block] { return block.ActiveSelf(); }};
         }},
        {"MaterialAction", true,
         [this] {
           auto& renderer = Object("Screen").AddComponent<platform::MeshRenderer>();
           renderer.SetMaterials({stone.get()});
           auto& step = Object("Light up").AddComponent<MaterialAction>();
           SetField(step, "_renderer", &renderer);
           SetField(step, "_newMaterial", glow.get());
           return Built{&step, [this, &renderer] { return renderer.Materials()[0] == glow.get(); }};
         }},
        {"ParentAction", true,
         [this] {
           auto& shelf = Object("Shelf");
           auto& book = Object("Book");
           auto& step = Object("Put").AddComponent<ParentAction>();
           SetField(step, "_target", &book.GetTransform());
           SetField(step, "_parent", &shelf.GetTransform());
           return Built{&step, [&book, &shelf] { return book.GetTransform().Parent() == &shelf.GetTransform(); }};
         }},
        {"RemoveComponentAction", false,
         [this] {
           auto& target = Object("Crate").AddComponent<Recorder>();
           auto& step = Object("Strip").AddComponent<RemoveComponentAction>();
           SetField(step, "_componentToRemove", &target);
           // The removal takes effect after the pass, so the effect may be checked once it is gone.
           return Built{&step, [removed = platform::Ref<Recorder>(&target)] {
                          // A dead reference settles the answer first; only a live one may be
                          // asked whether its destruction is pending.
                          return !removed.IsLive() || removed->IsDestroyRequested();
                        }};
         }},
        {"PickupItemAction", false,
         [this] {
           auto& view = Object("Key on the table");
           auto& step = Object("Give key").AddComponent<PickupItemAction>();
           SetField(step, "_itemData", key.get());
           SetField(step, "_view", &view);
           return Built{&step, [this, &view] { return Holds(*key) && !view.ActiveSelf(); }};
         }},
        {"RemoveInventoryItemAction", false,
         [this] {
           // Picking up lists the fuse and also puts it in the hands, so applied() starts out
           // false.
           character->OnPickupObject(*fuse);
           auto& step = Object("Take fuse").AddComponent<RemoveInventoryItemAction>();
           SetField(step, "_objectToRemove", fuse.get());
           return Built{&step, [this] { return !Holds(*fuse); }};
         }},
        {"RigidbodyAction", true,
         [this] {
           auto& a = Object("Plank").AddComponent<platform::RigidBody>();
           auto& b = Object("Barrel").AddComponent<platform::RigidBody>();
           auto& step = Object("Freeze").AddComponent<RigidbodyAction>();
           SetField(step, "_rigs", std::vector<platform::Object*>{&a, &b});
           SetField(step, "_disable", true);
           return Built{&step, [&a, &b] { return a.IsKinematic() && b.IsKinematic(); }};
         }},
    };
  }

  // The fixture owns the materials and item kinds, because steps and renderers are handed only raw
  // pointers to them.
  std::unique_ptr<platform::Material> stone = std::make_unique<platform::Material>("stone");
  std::unique_ptr<platform::Material> wood = std::make_unique<platform::Material>("wood");
  std::unique_ptr<platform::Material> glow = std::make_unique<platform::Material>("glow");
  std::unique_ptr<ObjectData> key = MakeObjectKind("key");
  std::unique_ptr<ObjectData> fuse = MakeObjectKind("fuse");
  ObjectDummyView* keyModel = nullptr;
  ObjectDummyView* fuseModel = nullptr;
  Journal journal;
  // Kept apart from journal, so that Take() returns step events without inventory entries between
  // them.
  Journal inventoryEvents;
  std::vector<std::string> handsAtRemove;
  // Declared after inventoryEvents, so it is destroyed before the journal it refers to.
  std::unique_ptr<InventoryWatch> inventory;

 private:
  std::vector<std::unique_ptr<StepProbe>> probes_;
};

TEST_F(InstantStepsTest, PlayAppliesTheEffectBetweenItsTwoEventsInsidePlayAction) {
  for (const KindCase& c : Kinds()) {
    SCOPED_TRACE(c.kind);
    Built built = c.build();
    std::vector<bool> seen;
    StepProbe& probe = Watch(*built.step, "s");
    // Both handlers sample the effect, so the expected pair false, true places the change after
    // StartEvent and before StopEvent. No frame is stepped, which pins all of it inside
    // PlayAction.
    probe.onStart = [&] { seen.push_back(built.applied()); };
    probe.onStop = [&] { seen.push_back(built.applied()); };
    built.step->PlayAction();
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    EXPECT_THAT(seen, ElementsAre(false, true));
    EXPECT_THAT(ErrorLines(), IsEmpty());
  }
}

TEST_F(InstantStepsTest, WithADelayTheEventsAndTheEffectAllWaitForIt) {
  for (const KindCase& c : Kinds()) {
    SCOPED_TRACE(c.kind);
    Built built = c.build();
    SetField(*built.step, "_playDelay", 0.25f);
    Watch(*built.step, "s");
    built.step->PlayAction();
    // Two frames make 0.2 s, short of the 0.25 s delay; the third makes 0.3 s and passes it.
    // RemoveComponentAction can be checked after a frame too, because applied() copes with a
    // component already gone.
    Frames(2, 0.1f);
    EXPECT_FALSE(built.applied());
    EXPECT_THAT(Take(), IsEmpty());
    Frames(1, 0.1f);
    EXPECT_TRUE(built.applied());
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  }
}

TEST_F(InstantStepsTest, PlayInstantlyAppliesTheOwnFormSilentlyOrWritesTheBaseErrorLineAndChangesNothing) {
  for (const KindCase& c : Kinds()) {
    SCOPED_TRACE(c.kind);
    // Errors stay in the log from case to case, so the line of a kind without an instant form
    // would fail the next case's check.
    platform::Log::Clear();
    Built built = c.build();
    Watch(*built.step, "s");
    built.step->PlayInstantly();
    EXPECT_EQ(built.applied(), c.ownInstantForm);
    EXPECT_THAT(Take(), IsEmpty());
    if (c.ownInstantForm) {
      EXPECT_THAT(ErrorLines(), IsEmpty());
    } else {
      EXPECT_THAT(ErrorLines(), ElementsAre("Instant action for " + built.step->Owner().Name() + " is not defined."));
    }
  }
}

// Every kind in one sequence: the whole chain runs inside the one PlayAction.
TEST_F(InstantStepsTest, ASequenceOfInstantKindsMovesOnInsideTheSameCall) {
  std::vector<Built> built;
  std::vector<platform::Object*> entries;
  for (const KindCase& c : Kinds()) {
    built.push_back(c.build());
    entries.push_back(built.back().step);
  }
  auto& sequence = Object("Chain").AddComponent<ActionSequence>();
  SetField(sequence, "_actions", entries);
  Watch(sequence, "chain");
  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("chain.start", "chain.stop"));
  // No frame has passed, so the component to remove is still there with its destruction requested,
  // which applied() accepts as done.
  for (const Built& b : built) EXPECT_TRUE(b.applied()) << b.step->TypeName();
}

TEST_F(InstantStepsTest, AMissingTargetIsReportedAndTheStepStillCompletes) {
  struct Case {
    // Takes the fixture as an argument, so the table needs no capture. The lambdas spell out
    // MyAction& as their return type, since deduction would give a value instead of a reference to
    // the component.
    std::function<MyAction&(InstantStepsTest&)> make;
    std::string line;
  };
  // ParentAction is expected to report only _target although its _parent is unset as well: no
  // parent means the scene root. Likewise a pickup without _view brings no line about the view.
  const std::vector<Case> cases = {
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Pass").AddComponent<EnableColliderAction>(); },
       "EnableColliderAction on Pass has no _collider."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Light up").AddComponent<MaterialAction>(); },
       "MaterialAction on Light up has no _renderer."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Give").AddComponent<PickupItemAction>(); },
       "PickupItemAction on Give has no _itemData."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Take").AddComponent<RemoveInventoryItemAction>(); },
       "RemoveInventoryItemAction on Take has no _objectToRemove."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Switch").AddComponent<EnableComponentAction>(); },
       "EnableComponentAction on Switch has no _component."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Open").AddComponent<EnableObjectAction>(); },
       "EnableObjectAction on Open has no _targetObject."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Finish").AddComponent<FinalAction>(); },
       "FinalAction on Finish has no _finalBlockUI."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Put").AddComponent<ParentAction>(); },
       "ParentAction on Put has no _target."},
      {[](InstantStepsTest& t) -> MyAction& { return t.Object("Strip").AddComponent<RemoveComponentAction>(); },
       "RemoveComponentAction on Strip has no _componentToRemove."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    platform::Log::Clear();
    MyAction& step = c.make(*this);
    platform::NameReferenceFields(step);
    Watch(step, "s");
    step.PlayAction();
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    EXPECT_THAT(ErrorLines(), ElementsAre(c.line));
  }
}

TEST_F(InstantStepsTest, EnableObjectActionSwitchesBothWaysAndRepeatsTheSameResult) {
  auto& door = Object("Door");
  auto& step = Object("Close").AddComponent<EnableObjectAction>();
  SetField(step, "_targetObject", &door);
  // Each value comes twice, so a step that toggled the object instead of setting it would fail on
  // the second play.
  for (bool enable : {false, false, true, true}) {
    SetField(step, "_enable", enable);
    step.PlayAction();
    EXPECT_EQ(door.ActiveSelf(), enable);
  }
}

TEST_F(InstantStepsTest, EnableObjectActionThatDeactivatesItsOwnObjectStillCompletesButCannotPlayDelayedThere) {
  auto& step = Object("Vanish").AddComponent<EnableObjectAction>();
  SetField(step, "_targetObject", &step.Owner());
  Watch(step, "s");
  step.PlayAction();
  EXPECT_FALSE(step.Owner().ActiveSelf());
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));

  // The object is inactive now, so the 0.1 s delay cannot run on it: five frames of 0.1 s pass
  // with neither event raised.
  SetField(step, "_playDelay", 0.1f);
  step.PlayAction();
  Frames(5, 0.1f);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(InstantStepsTest, EnableComponentActionSwitchesAScriptOnAndOff) {
  auto& lamp = Object("Lamp").AddComponent<Recorder>();
  lamp.Use(journal, "lamp");
  auto& step = Object("Switch").AddComponent<EnableComponentAction>();
  SetField(step, "_component", &lamp);
  // The repeated true leaves the lamp off without a second lamp.disable, so three plays give two
  // journal entries. The step itself is not watched, so no events of its own mix in.
  for (bool disable : {true, true, false}) {
    SetField(step, "_disable", disable);
    step.PlayInstantly();
    EXPECT_EQ(lamp.Enabled(), !disable);
  }
  EXPECT_THAT(Take(), ElementsAre("lamp.disable", "lamp.enable"));
}

// The steps after it in the same call still find the component; it is gone after the pass.
TEST_F(InstantStepsTest, RemoveComponentActionCompletesBeforeTheComponentIsGone) {
  auto& lampObject = Object("Lamp");
  auto& lamp = lampObject.AddComponent<Recorder>();
  auto& remove = Object("Strip").AddComponent<RemoveComponentAction>();
  SetField(remove, "_componentToRemove", &lamp);
  auto& after = Object("Dim").AddComponent<EnableComponentAction>();
  SetField(after, "_component", &lamp);
  SetField(after, "_disable", true);
  auto& sequence = Object("Chain").AddComponent<ActionSequence>();
  // The removal comes first, so the second step must act on a component whose destruction is
  // already requested.
  SetField(sequence, "_actions", StepList({&remove, &after}));
  Watch(sequence, "chain");
  // Watches the component's lifetime; the plain reference lamp must not be used once the frame
  // below has passed.
  const platform::Ref<Recorder> ref(lamp);

  sequence.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("chain.start", "chain.stop"));
  ASSERT_TRUE(ref.IsLive());
  EXPECT_FALSE(lamp.Enabled());
  EXPECT_THAT(ErrorLines(), IsEmpty());
  Frames(1);
  EXPECT_FALSE(ref.IsLive());
  EXPECT_EQ(lampObject.Find<Recorder>(), nullptr);
}

struct ParentCase {
  const char* name;
  bool toRoot;
};

// A turned, scaled parent on each side, so keeping the world pose needs real work.
TEST_F(InstantStepsTest, ParentActionKeepsTheWorldPoseUnderANewParentOrAtTheRoot) {
  for (const ParentCase c : {ParentCase{"under a parent", false}, ParentCase{"to the root", true}}) {
    SCOPED_TRACE(c.name);
    auto& from = Object("From");
    from.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    from.GetTransform().SetRotation(platform::EulerRotation(Vector3(0.0f, 90.0f, 0.0f)));
    // The parent scales are uniform, so they bring in no shear and the world scale can be kept up
    // to rounding. Under To the item's own scale must grow 2 / 0.5 = 4 times; at the root it must
    // grow 2 times.
    from.GetTransform().SetLocalScale(Vector3(2.0f));
    auto& to = Object("To");
    to.GetTransform().SetPosition(Vector3(-4.0f, 0.0f, 1.0f));
    to.GetTransform().SetRotation(platform::EulerRotation(Vector3(30.0f, 0.0f, 45.0f)));
    to.GetTransform().SetLocalScale(Vector3(0.5f));
    auto& item = engine.CreateObject("Item", &from.GetTransform());
    item.GetTransform().SetLocalPosition(Vector3(0.5f, 0.0f, -1.0f));
    item.GetTransform().SetLocalRotation(platform::EulerRotation(Vector3(10.0f, 20.0f, 0.0f)));
    const Vector3 position = item.GetTransform().Position();
    const Quaternion rotation = item.GetTransform().Rotation();
    const Vector3 scale = item.GetTransform().LossyScale();

    auto& step = Object("Move").AddComponent<ParentAction>();
    SetField(step, "_target", &item.GetTransform());
    // An unset _parent is how the step is told to move its target to the scene root.
    if (!c.toRoot) SetField(step, "_parent", &to.GetTransform());
    step.PlayAction();

    EXPECT_EQ(item.GetTransform().Parent(), c.toRoot ? nullptr : &to.GetTransform());
    const Vector3 p = item.GetTransform().Position();
    const Vector3 s = item.GetTransform().LossyScale();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p[i], position[i], 1e-4f);
      EXPECT_NEAR(s[i], scale[i], 1e-4f);
    }
    EXPECT_TRUE(platform::ApproximatelyEqual(item.GetTransform().Rotation(), rotation));
    EXPECT_THAT(ErrorLines(), IsEmpty());
  }
}

TEST_F(InstantStepsTest, EnableColliderActionSetsTheFlagWithoutReadingIt) {
  auto& wall = Object("Wall").AddComponent<platform::BoxCollider>();
  auto& step = Object("Pass").AddComponent<EnableColliderAction>();
  SetField(step, "_collider", &wall);
  // Each value comes twice: the second play finds the collider already in that state and must
  // leave it there.
  for (bool disable : {true, true, false, false}) {
    SetField(step, "_disable", disable);
    step.PlayAction();
    EXPECT_EQ(wall.Enabled(), !disable);
  }
}

TEST_F(InstantStepsTest, RigidbodyActionSwitchesEveryBodyBothWaysPastAnEmptyEntry) {
  auto& a = Object("Plank").AddComponent<platform::RigidBody>();
  auto& b = Object("Barrel").AddComponent<platform::RigidBody>();
  // The bodies start in different states, so clearing both shows that the step sets the flag
  // instead of flipping it.
  b.SetKinematic(true);
  auto& step = Object("Release").AddComponent<RigidbodyAction>();
  // The empty entry sits in the middle, so reaching b proves that the step goes on past it. Its
  // index counts from 0, hence entry 1, and the two plays write one line each.
  SetField(step, "_rigs", std::vector<platform::Object*>{&a, nullptr, &b});
  step.PlayAction();
  EXPECT_FALSE(a.IsKinematic());
  EXPECT_FALSE(b.IsKinematic());
  SetField(step, "_disable", true);
  step.PlayInstantly();
  EXPECT_TRUE(a.IsKinematic());
  EXPECT_TRUE(b.IsKinematic());
  EXPECT_THAT(ErrorLines(), ElementsAre("RigidbodyAction on Release has an empty entry 1 in _rigs.",
                                        "RigidbodyAction on Release has an empty entry 1 in _rigs."));
}

TEST_F(InstantStepsTest, RigidbodyActionWithAnEmptyListOnlyReports) {
  auto& empty = Object("Nothing").AddComponent<RigidbodyAction>();
  SetField(empty, "_disable", true);
  Watch(empty, "empty");
  // An empty list is no error: play still raises its two events, and the instant form adds neither
  // an event nor a line.
  empty.PlayAction();
  empty.PlayInstantly();
  EXPECT_THAT(Take(), ElementsAre("empty.start", "empty.stop"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The step shows no model: the one shown before goes, and the picked kind's stays hidden.
TEST_F(InstantStepsTest, PickupItemActionListsAKindOnceHoldsItWithEveryModelHiddenAndHidesItsView) {
  // Puts the fuse in the hands and shows its model without listing it in the inventory, which is
  // why the events below have no entry for the fuse.
  character->SetObjectInHands(*fuse);
  ASSERT_TRUE(fuseModel->Owner().ActiveSelf());
  auto& view = Object("Key on the table");
  auto& step = Object("Give key").AddComponent<PickupItemAction>();
  SetField(step, "_itemData", key.get());
  SetField(step, "_view", &view);
  step.PlayAction();
  EXPECT_TRUE(Holds(*key));
  EXPECT_FALSE(view.ActiveSelf());
  EXPECT_FALSE(keyModel->Owner().ActiveSelf());
  EXPECT_FALSE(fuseModel->Owner().ActiveSelf());

  // The hands are changed back so that the second pickup has something to do: it must hold the key
  // again but, as the key is already listed, raise no second add event. With _view unset it also
  // shows that the view is optional.
  character->SetObjectInHands(*fuse);
  auto& again = Object("Give key again").AddComponent<PickupItemAction>();
  SetField(again, "_itemData", key.get());
  again.PlayAction();
  EXPECT_TRUE(Holds(*key));
  EXPECT_THAT(inventoryEvents.entries, ElementsAre("add key"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(InstantStepsTest, RemoveInventoryItemActionFreesTheHandsFirstAndIgnoresAnUnlistedKind) {
  character->OnPickupObject(*fuse);
  character->OnPickupObject(*key);
  // The cast gives Subscribe the class the method belongs to, since inside a TEST_F body this
  // points to a derived class.
  character->Inventory().RemoveItemEvent.Subscribe(static_cast<InstantStepsTest*>(this), &InstantStepsTest::NoteHands);

  auto& takeKey = Object("Take key").AddComponent<RemoveInventoryItemAction>();
  SetField(takeKey, "_objectToRemove", key.get());
  takeKey.PlayAction();
  auto& takeKeyAgain = Object("Take key again").AddComponent<RemoveInventoryItemAction>();
  SetField(takeKeyAgain, "_objectToRemove", key.get());
  // By now the key is no longer listed. The fuse in the hands must survive the second removal,
  // which raises no event either, so handsAtRemove has a single entry.
  character->SetObjectInHands(*fuse);
  takeKeyAgain.PlayAction();

  EXPECT_THAT(inventoryEvents.entries, ElementsAre("add fuse", "add key", "remove key"));
  EXPECT_THAT(handsAtRemove, ElementsAre("none"));
  EXPECT_TRUE(Holds(*fuse));
}

TEST_F(InstantStepsTest, MaterialActionReplacesOnlyTheFirstOfThreeMaterials) {
  auto& renderer = Object("Screen").AddComponent<platform::MeshRenderer>();
  // Stone sits in slots 0 and 2, so replacing by material instead of by slot would change the
  // third as well.
  renderer.SetMaterials({stone.get(), wood.get(), stone.get()});
  auto& step = Object("Light up").AddComponent<MaterialAction>();
  SetField(step, "_renderer", &renderer);
  SetField(step, "_newMaterial", glow.get());
  step.PlayAction();
  const std::vector<platform::Ref<platform::Material>> after = renderer.Materials();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], glow.get());
  EXPECT_EQ(after[1], wood.get());
  EXPECT_EQ(after[2], stone.get());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(InstantStepsTest, MaterialActionOnARendererWithoutMaterialsReportsItAndStillCompletes) {
  // Created without materials, so there is no slot 0 to replace; the error line names the
  // renderer's object as well as the step's.
  auto& renderer = Object("Bare screen").AddComponent<platform::MeshRenderer>();
  auto& step = Object("Light up").AddComponent<MaterialAction>();
  SetField(step, "_renderer", &renderer);
  SetField(step, "_newMaterial", glow.get());
  Watch(step, "s");
  step.PlayAction();
  EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
  EXPECT_TRUE(renderer.Materials().empty());
  EXPECT_THAT(ErrorLines(), ElementsAre("MaterialAction on Light up finds no material on the renderer of Bare screen."));
}

// A level without the service a step calls: the step says which one and still completes.
using InstantStepsWithoutServicesTest = StepTest;

TEST_F(InstantStepsWithoutServicesTest, AStepWhoseServiceIsMissingReportsItAndStillCompletes) {
  // Lives to the end of the test, since the steps are given only its address.
  const std::unique_ptr<ObjectData> kind = MakeObjectKind("key");
  platform::Transform& target = engine.CreateObject("Target").GetTransform();
  struct Case {
    std::function<MyAction&()> make;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[&]() -> MyAction& {
         auto& step = Make<MarkerAction>("Mark");
         // The step's own field is set, so the only thing left to report is the service.
         SetField(step, "_target", &target);
         return step;
       },
       "MarkerAction on Mark finds no UIManager in the level."},
      {[&]() -> MyAction& {
         auto& step = Make<PickupItemAction>("Give");
         SetField(step, "_itemData", kind.get());
         return step;
       },
       "PickupItemAction on Give finds no Character in the level."},
      {[&]() -> MyAction& {
         auto& step = Make<RemoveInventoryItemAction>("Take");
         SetField(step, "_objectToRemove", kind.get());
         return step;
       },
       "RemoveInventoryItemAction on Take finds no Character in the level."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    platform::Log::Clear();
    MyAction& step = c.make();
    Watch(step, "s");
    step.PlayAction();
    EXPECT_THAT(Take(), ElementsAre("s.start", "s.stop"));
    EXPECT_THAT(ErrorLines(), ElementsAre(c.line));
  }
}

}  // namespace
