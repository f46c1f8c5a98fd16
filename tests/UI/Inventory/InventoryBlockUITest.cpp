/*
 * Works the inventory bar from both ends: kinds are added to and removed from the character's
 * inventory, and slots and panel buttons are pressed. Changes to the inventory must show in the
 * slots, and clicks on slots must change what the hands hold, so many tests compare Bar with Held.
 * The bar takes in pick-ups only after its first frame, which LoadPlaying provides; clicks on
 * slots also need OpenPanel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Data/ObjectData.h"
#include "UI/Inventory/InventoryBlockUI.h"
#include "UI/Inventory/InventoryItemUI.h"
#include "platform/render/Sprite.h"
#include "support/ObjectKinds.h"
#include "support/UiLevel.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An object kind with its own icon, filled through the asset's field declaration.
struct Kind {
  explicit Kind(const std::string& id) : data(MakeObjectKind(id)), icon(id + " icon", {64.0f, 64.0f}) {
    // Picks the Icon field out by name from those the asset declares and passes over the rest.
    class IconFiller final : public platform::FieldVisitor {
     public:
      explicit IconFiller(platform::Sprite& sprite) : sprite_(sprite) {}
      void Visit(const char* name, platform::FieldRef field) override {
        if (std::string(name) != "Icon") return;
        auto& ref = std::get<platform::RefField>(field.value);
        // A failed ASSERT returns from Visit alone; the constructor goes on, with the failure
        // recorded.
        ASSERT_TRUE(ref.assign(ref.ref, &sprite_));
      }

     private:
      platform::Sprite& sprite_;
    };
    IconFiller filler(icon);
    data->DeclareFields(filler);
  }
  std::unique_ptr<ObjectData> data;
  // Handed to `data` by address, so the two are kept together in one Kind.
  platform::Sprite icon;
};

class InventoryBlockUITest : public UiLevelTest {
 protected:
  Kind key{"key"}, fuse{"fuse"}, lamp{"lamp"}, rope{"rope"}, gem{"gem"};

  // A level already in play: the bar is made with the level and has had its first frame.
  void LoadPlaying(UiLevelShape shape = {}) {
    // Set on the copy, so a caller's shape such as {.slots = 2} need not mention it.
    shape.gamePanelActive = true;
    LoadLevel(shape);
    Frames(1);
  }
  // Slots lie on the panel: made when it first opens, they take clicks from their first frame on.
  void OpenPanel() {
    // A failure here ends this helper but not the test that called it.
    ASSERT_TRUE(openButton->Press());
    Frames(1);
  }

  void Add(Kind& kind) { character->Inventory().AddObject(*kind.data); }
  void Remove(Kind& kind) { character->Inventory().RemoveObject(*kind.data); }
  // Counts slots from 1 while `slots` counts from 0, so Click(2) presses slots[1]. The argument
  // must lie between 1 and the number of slots. The result is false when the button takes no
  // press.
  bool Click(int slot) {
    return slots[static_cast<std::size_t>(slot - 1)]->Owner().Find<platform::UiButton>()->Press();
  }
  std::string Held() const {
    const ObjectData* held = character->Inventory().ObjectInHands();
    return held ? held->Id() : "-";
  }

  // Each slot as its kind's Id ("-" when empty), with "*" for the selected one. Checks on the way
  // that every slot's view matches its state.
  std::vector<std::string> Bar() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const InventoryItemUI& slot = *slots[i];
      // Info is checked first because an empty slot has no Id to give. An empty slot reads "-"
      // even if it were selected; ExpectViewMatches reports that case.
      out.push_back(slot.Info() ? slot.Info()->Id() + (slot.IsSelected() ? "*" : "") : "-");
      ExpectViewMatches(slot, *slotIcons[i], *slotBackgrounds[i]);
    }
    return out;
  }

  // Holds the slot's icon object, button and sprite against its own state. EXPECT lets the later
  // checks run after a mismatch, and the object's name tells which slot it was.
  static void ExpectViewMatches(const InventoryItemUI& slot, const platform::UiImage& icon,
                                const platform::UiImage& background) {
    const platform::SceneObject& object = slot.Owner();
    const bool filled = !slot.IsAvailable();
    EXPECT_EQ(filled, slot.Info() != nullptr) << object.Name();
    EXPECT_EQ(icon.Owner().ActiveSelf(), filled) << object.Name();
    EXPECT_EQ(object.Find<platform::UiButton>()->Interactable(), filled) << object.Name();
    if (filled) {
      EXPECT_EQ(icon.GetSprite(), slot.Info()->Icon()) << object.Name();
    } else {
      EXPECT_FALSE(slot.IsSelected()) << object.Name();
    }
    const platform::Color color = background.GetColor();
    // Converting to Vector3 leaves out alpha, so this shows that the tint is the same whether or
    // not the slot is selected. Selection shows in alpha alone: 180/255, about 0.71, against
    // 10/255, about 0.04.
    EXPECT_EQ(platform::Vector3(color), platform::Vector3(0.2f, 0.4f, 0.6f)) << object.Name();
    EXPECT_FLOAT_EQ(color.a, slot.IsSelected() ? 180.0f / 255.0f : 10.0f / 255.0f) << object.Name();
  }
};

TEST_F(InventoryBlockUITest, PickUpsFillTheSlotsInOrderAndTheLatestIsSelectedAndHeld) {
  LoadPlaying();
  EXPECT_THAT(Bar(), ElementsAre("-", "-", "-", "-"));
  Add(key);
  Add(fuse);
  Add(lamp);
  EXPECT_THAT(Bar(), ElementsAre("key", "fuse", "lamp*", "-"));
  EXPECT_EQ(Held(), "lamp");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(InventoryBlockUITest, ClickingASlotSelectsItAndClickingItAgainFreesTheHands) {
  LoadPlaying();
  Add(key);
  Add(fuse);
  Add(lamp);
  OpenPanel();
  ASSERT_TRUE(Click(1));
  EXPECT_THAT(Bar(), ElementsAre("key*", "fuse", "lamp", "-"));
  EXPECT_EQ(Held(), "key");
  ASSERT_TRUE(Click(1));
  EXPECT_THAT(Bar(), ElementsAre("key", "fuse", "lamp", "-"));
  EXPECT_EQ(Held(), "-");
  ASSERT_TRUE(Click(1));
  EXPECT_THAT(Bar(), ElementsAre("key*", "fuse", "lamp", "-"));
  EXPECT_EQ(Held(), "key");
  ASSERT_TRUE(Click(2));
  EXPECT_THAT(Bar(), ElementsAre("key", "fuse*", "lamp", "-"));
  EXPECT_EQ(Held(), "fuse");
}

TEST_F(InventoryBlockUITest, AnEmptySlotTakesNoClick) {
  LoadPlaying();
  Add(key);
  OpenPanel();
  // The pick-up already selected the key, so the first click frees the hands and the second takes
  // the key up again.
  EXPECT_TRUE(Click(1));
  EXPECT_TRUE(Click(1));
  EXPECT_FALSE(Click(2));
  // Calls the bar directly, past the button that refused the press, so the bar itself must ignore
  // an empty slot.
  inventoryBlock->OnItemClicked(*slots[1]);
  EXPECT_THAT(Bar(), ElementsAre("key*", "-", "-", "-"));
  EXPECT_EQ(Held(), "key");
  // Even a click that reaches the empty slot is ignored by the slot itself.
  slots[1]->Owner().Find<platform::UiButton>()->SetInteractable(true);
  EXPECT_TRUE(Click(2));
  // Bar is not used here: its view check would report the button that was just made interactable
  // on an empty slot.
  EXPECT_TRUE(slots[0]->IsSelected());
  EXPECT_FALSE(slots[1]->IsSelected());
  EXPECT_EQ(Held(), "key");
}

TEST_F(InventoryBlockUITest, RemovingLeavesAGapThatTheNextPickUpFills) {
  LoadPlaying();
  Add(key);
  Add(fuse);
  Add(lamp);
  Remove(key);
  EXPECT_THAT(Bar(), ElementsAre("-", "fuse", "lamp*", "-"));
  EXPECT_EQ(Held(), "lamp");
  // Slots 1 and 4 are both free; the rope takes the first of them.
  Add(rope);
  EXPECT_THAT(Bar(), ElementsAre("rope*", "fuse", "lamp", "-"));
  EXPECT_EQ(Held(), "rope");
}

TEST_F(InventoryBlockUITest, RemovingTheHeldObjectLeavesNoSlotSelectedAndTheHandsEmpty) {
  LoadPlaying();
  Add(key);
  Add(fuse);
  // Goes through the character instead of the inventory, and must clear the slot as well as the
  // hands. The key left in slot 1 is not taken up in place of the fuse.
  character->RemoveInventoryItem(*fuse.data);
  EXPECT_THAT(Bar(), ElementsAre("key", "-", "-", "-"));
  EXPECT_EQ(Held(), "-");
}

TEST_F(InventoryBlockUITest, ClosingAndReopeningThePanelKeepsTheSlots) {
  LoadPlaying();
  Add(key);
  Add(fuse);
  ASSERT_TRUE(openButton->Press());
  ASSERT_TRUE(closeButton->Press());
  // The two toggles open the panel and shut it again, so the open button finds it closed.
  gamePanel->ToggleInventoryPanel();
  gamePanel->ToggleInventoryPanel();
  ASSERT_TRUE(openButton->Press());
  EXPECT_THAT(Bar(), ElementsAre("key", "fuse*", "-", "-"));
  EXPECT_EQ(Held(), "fuse");
}

// The inventory key flips only the panel; the open and close buttons also switch the open button.
struct PanelCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::vector<std::string> presses;
  // After each press: "panel open" or "panel closed", then "+ button" or "- button".
  std::vector<std::string> states;
};

class InventoryPanelTest : public InventoryBlockUITest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(InventoryPanelTest, PressesSwitchThePanelAndTheOpenButton) {
  LoadPlaying();
  // Collected first and compared once, so a mismatch prints the whole sequence.
  std::vector<std::string> states;
  for (const std::string& press : GetParam().presses) {
    // Stands for the inventory key by calling the toggle directly; there is no button whose press
    // could be asserted.
    if (press == "tab") gamePanel->ToggleInventoryPanel();
    if (press == "open") {
      ASSERT_TRUE(openButton->Press());
    }
    if (press == "close") {
      ASSERT_TRUE(closeButton->Press());
    }
    states.push_back(std::string(inventoryPanel->ActiveSelf() ? "panel open" : "panel closed") +
                     (openButton->Owner().ActiveSelf() ? " + button" : " - button"));
  }
  EXPECT_EQ(states, GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InventoryPanelTest,
    ::testing::Values(PanelCase{"TabThenOpenThenClose",
                                {"tab", "open", "close"},
                                {"panel open + button", "panel open - button", "panel closed + button"}},
                      PanelCase{"OpenThenTabTwice",
                                {"open", "tab", "tab"},
                                {"panel open - button", "panel closed - button", "panel open - button"}}),
    [](const ::testing::TestParamInfo<PanelCase>& param) { return std::string(param.param.name); });

TEST_F(InventoryBlockUITest, AKindAddedBeforeTheBarsFirstFrameGetsNoSlot) {
  // Unlike LoadPlaying, this leaves the game panel inactive, so the frame that follows is not yet
  // the bar's first. The key added then goes into the inventory unseen by the bar.
  LoadLevel();
  Frames(1);
  Add(key);
  PressStart();
  Frames(1);
  EXPECT_THAT(Bar(), ElementsAre("-", "-", "-", "-"));
  Add(fuse);
  EXPECT_THAT(Bar(), ElementsAre("fuse*", "-", "-", "-"));
  // The inventory still holds the key, so its removal reaches the bar, which finds no slot for it,
  // reports that and leaves the fuse alone.
  Remove(key);
  EXPECT_THAT(ErrorLines(), ElementsAre("Inventory item for object key not found."));
  EXPECT_THAT(Bar(), ElementsAre("fuse*", "-", "-", "-"));
}

TEST_F(InventoryBlockUITest, AKindWithoutAFreeSlotIsReportedAndChangesNoSlot) {
  LoadPlaying({.slots = 2});
  Add(key);
  Add(fuse);
  Add(lamp);
  EXPECT_THAT(ErrorLines(), ElementsAre("No inventory items available."));
  EXPECT_THAT(Bar(), ElementsAre("key", "fuse*"));
  // The lamp got no slot and so was not selected, which leaves the fuse in the hands.
  EXPECT_EQ(Held(), "fuse");
}

// Slot order is hierarchy order over the holder, inactive slots included, fixed at creation.
TEST_F(InventoryBlockUITest, SlotOrderIsTheHolderHierarchyIncludingInactiveSlots) {
  LoadLevel();
  // Must come before PressStart, as the order is fixed once the bar is made. As a child of
  // slots[3], slots[0] now comes after it, so the order is 1, 2, 3, 0 and the fourth kind, the
  // rope, lands in slots[0].
  slots[0]->OwnTransform().SetParent(&slots[3]->OwnTransform());
  slots[1]->Owner().SetActive(false);
  Frames(1);
  PressStart();
  Frames(1);
  for (Kind* kind : {&key, &fuse, &lamp, &rope}) Add(*kind);
  EXPECT_EQ(slots[1]->Info(), key.data.get());
  EXPECT_EQ(slots[2]->Info(), fuse.data.get());
  EXPECT_EQ(slots[3]->Info(), lamp.data.get());
  EXPECT_EQ(slots[0]->Info(), rope.data.get());
  EXPECT_TRUE(slots[0]->IsSelected());
  // The fifth kind finds the four slots taken, which shows that the inactive slot was counted once
  // and no other was added.
  Add(gem);
  EXPECT_THAT(ErrorLines(), ElementsAre("No inventory items available."));
}

}  // namespace
