#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "support/ObjectKinds.h"
#include "platform/input/InputProbe.h"
#include "support/PlayerScene.h"

using platform::Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Stands where the inventory bar stands: subscribed to both inventory events, it selects every
// added kind through the player's hands, as a newly filled slot does, and notes what it sees.
class BarDouble {
 public:
  // Both events are bound to this object's address, so it must stay where it was created.
  BarDouble(Character& character, Journal& journal) : character_(character), journal_(journal) {
    character.Inventory().AddItemEvent.Subscribe(this, &BarDouble::OnAdd);
    character.Inventory().RemoveItemEvent.Subscribe(this, &BarDouble::OnRemove);
  }
  // Must be set before the first inventory event: the handlers call it unchecked, and an empty
  // std::function throws.
  std::function<std::string()> describe;

 private:
  // Runs inside the pick-up, before OnPickupObject has finished, so the rest of that call can
  // still change what is shown here.
  void OnAdd(ObjectData* kind) {
    journal_.Add("add " + kind->Id() + " | " + describe());
    character_.SetObjectInHands(*kind);
    journal_.Add("selected " + kind->Id() + " | " + describe());
  }
  void OnRemove(ObjectData* kind) { journal_.Add("remove " + kind->Id() + " | " + describe()); }

  Character& character_;
  Journal& journal_;
};

// Models: KeyA and KeyB show "key", Fuse shows "fuse"; "lamp" has no model. The pick-up sound
// has a clip of one second.
class CharacterHandsTest : public PlayerScene {
 protected:
  std::unique_ptr<ObjectData> key = MakeObjectKind("key");
  std::unique_ptr<ObjectData> fuse = MakeObjectKind("fuse");
  std::unique_ptr<ObjectData> lamp = MakeObjectKind("lamp");
  std::unique_ptr<platform::SoundClip> clip = platform::SoundClip::Silent("Pick", 1000, 1000);
  ObjectDummyView *keyA = nullptr, *keyB = nullptr, *fuseView = nullptr;
  Journal journal;
  std::unique_ptr<BarDouble> bar;

  void SetUp() override {
    PlayerScene::SetUp();
    BuildPlayer([&](Engine& e) {
      SetField(*pickupSound, "_clip", clip.get());
      keyA = Model(e, "KeyA", *key);
      fuseView = Model(e, "Fuse", *fuse);
      keyB = Model(e, "KeyB", *key);
    });
    bar = std::make_unique<BarDouble>(*character, journal);
    bar->describe = [this] { return State(); };
  }

  // "hands <id or none>, shown <models>".
  std::string State() const {
    const ObjectData* held = character->Inventory().ObjectInHands();
    std::string out = "hands " + (held ? held->Id() : std::string("none")) + ", shown";
    for (ObjectDummyView* v : {keyA, fuseView, keyB}) {
      if (v->Owner().ActiveSelf()) out += " " + v->Owner().Name();
    }
    return out;
  }
  // The state, and ", sound" while the pick-up sound plays.
  std::string StateAndSound() const {
    // Finding no source counts as silence, so the text can be asked for before anything has
    // played.
    const auto* sound = pickupSound->Owner().FindBelow<platform::SoundSource>();
    return State() + (sound && sound->IsPlaying() ? ", sound" : "");
  }
};

// One pick-up is seen at three moments: the add event still finds fuse in the hands, the bar's
// selection shows both key models, and the rest of the call hides them again and starts the sound
// before it returns KeyA.
TEST_F(CharacterHandsTest, PickingUpANewKindAnnouncesItFirstThenHoldsItWithEveryModelHidden) {
  character->SetObjectInHands(*fuse);
  journal.Clear();
  bar->describe = [this] { return StateAndSound(); };
  ObjectDummyView* model = character->OnPickupObject(*key);
  journal.Add("returned " + model->Owner().Name() + " | " + StateAndSound());
  EXPECT_THAT(journal.entries, ElementsAre("add key | hands fuse, shown Fuse", "selected key | hands key, shown KeyA KeyB",
                                           "returned KeyA | hands key, shown, sound"));
}

TEST_F(CharacterHandsTest, PickingUpAListedKindAgainHoldsItWithoutAnAnnouncement) {
  character->OnPickupObject(*key);
  character->SetObjectInHands(*fuse);
  // Ends the sound of the first pick-up, so ", sound" below can only come from the second.
  pickupSound->Stop();
  journal.Clear();
  ObjectDummyView* model = character->OnPickupObject(*key);
  EXPECT_THAT(journal.entries, IsEmpty());
  EXPECT_EQ(model, keyA);
  EXPECT_EQ(StateAndSound(), "hands key, shown, sound");
}

TEST_F(CharacterHandsTest, AKindWithoutAModelIsHeldWithNothingShown) {
  character->SetObjectInHands(*key);
  // The hands can hold a kind that has nothing to show: the result is null, and the key's models
  // are hidden all the same.
  EXPECT_EQ(character->OnPickupObject(*lamp), nullptr);
  EXPECT_EQ(StateAndSound(), "hands lamp, shown, sound");
  character->SetObjectInHands(*key);
  character->SetObjectInHands(*lamp);
  EXPECT_EQ(State(), "hands lamp, shown");
}

TEST_F(CharacterHandsTest, ChoosingAndFreeingTheHands) {
  character->SetObjectInHands(*key);
  EXPECT_EQ(State(), "hands key, shown KeyA KeyB");
  character->SetObjectInHands(*fuse);
  EXPECT_EQ(State(), "hands fuse, shown Fuse");
  character->FreeHands();
  EXPECT_EQ(State(), "hands none, shown");
  EXPECT_THAT(journal.entries, IsEmpty()) << "choosing what to hold changes no inventory entry";
}

TEST_F(CharacterHandsTest, RemovingTheHeldKindEmptiesTheHandsBeforeTheRemovalIsAnnounced) {
  character->OnPickupObject(*key);
  // The pick-up hid the key's models; choosing the key shows them again, so the removal has
  // something to hide.
  character->SetObjectInHands(*key);
  journal.Clear();
  character->RemoveInventoryItem(*key);
  EXPECT_THAT(journal.entries, ElementsAre("remove key | hands none, shown"));
}

TEST_F(CharacterHandsTest, RemovingAnotherKindLeavesTheHandsAlone) {
  character->OnPickupObject(*key);
  character->OnPickupObject(*fuse);
  // The second pick-up left fuse in the hands, so key has to be chosen again.
  character->SetObjectInHands(*key);
  journal.Clear();
  character->RemoveInventoryItem(*fuse);
  EXPECT_THAT(journal.entries, ElementsAre("remove fuse | hands key, shown KeyA KeyB"));
}

// The held spare is a different object with the same id, so the hands are matched by id and not by
// address. Freeing them does not depend on an entry being removed.
TEST_F(CharacterHandsTest, RemovingAnUnlistedKindAnnouncesNothingButStillFreesHandsHoldingItsId) {
  auto spareKey = MakeObjectKind("key");
  character->SetObjectInHands(*spareKey);  // held, never listed
  character->RemoveInventoryItem(*key);
  EXPECT_THAT(journal.entries, IsEmpty());
  EXPECT_EQ(State(), "hands none, shown");
}

}  // namespace
