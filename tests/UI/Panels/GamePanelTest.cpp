/*
 * Checks the in-game panel in a level built by the shared UI fixture: the name label, the
 * interaction button, the inventory bar and the parts it hands out to other code. Most tests load
 * the level with the panel already active and call it directly. The reload tests take the full
 * path instead: start from the menu, fill inventory and markers, press pause or continue, then
 * start again and find everything empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/ObjectData.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "platform/core/Time.h"
#include "support/ObjectKinds.h"
#include "support/UiLevel.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class GamePanelTest : public UiLevelTest {};

TEST_F(GamePanelTest, TheNameLabelShowsTheLatestNameAndKeepsItsTextWhileHidden) {
  LoadLevel({.gamePanelActive = true});
  gamePanel->ShowObjectName("Brass key");
  EXPECT_TRUE(objectNameText->Owner().ActiveSelf());
  gamePanel->HideObjectName();
  EXPECT_FALSE(objectNameText->Owner().ActiveSelf());
  EXPECT_EQ(objectNameText->Text(), "Brass key");
  // The tags must come back from the label as plain text, neither stripped nor escaped.
  gamePanel->ShowObjectName("Fuse <b>2</b>");
  EXPECT_TRUE(objectNameText->Owner().ActiveSelf());
  EXPECT_EQ(objectNameText->Text(), "Fuse <b>2</b>");
}

TEST_F(GamePanelTest, TheInteractionButtonFollowsTheRequestedState) {
  LoadLevel({.gamePanelActive = true});
  gamePanel->ShowInteractionButton(false);
  EXPECT_FALSE(interactionButton->ActiveSelf());
  gamePanel->ShowInteractionButton(true);
  // The repeated call shows that the method sets a state and does not toggle it; a toggle would
  // leave the button hidden here.
  gamePanel->ShowInteractionButton(true);
  EXPECT_TRUE(interactionButton->ActiveSelf());
  gamePanel->ShowInteractionButton(false);
  EXPECT_FALSE(interactionButton->ActiveSelf());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GamePanelTest, WithoutGameStartObjectsStartShowsOnlyThePanel) {
  LoadLevel({.gameStartObjects = 0});
  // The first frame has to run before the press, because the menu subscribes its start button
  // during it.
  Frames(1);
  PressStart();
  EXPECT_TRUE(gamePanelObject->ActiveSelf());
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(GamePanelTest, TheInventoryKeyFlipsTheBarsPanel) {
  LoadLevel({.gamePanelActive = true});
  gamePanel->ToggleInventoryPanel();
  EXPECT_TRUE(inventoryPanel->ActiveSelf());
  gamePanel->ToggleInventoryPanel();
  EXPECT_FALSE(inventoryPanel->ActiveSelf());
}

TEST_F(GamePanelTest, ItHandsOutTheSubtitleViewAndTheMarkerPool) {
  LoadLevel({.gamePanelActive = true});
  EXPECT_EQ(&gamePanel->DialogueViewUI(), gamePanelObject->FindBelow<DialogueViewUI>());
  EXPECT_EQ(&gamePanel->MarkersController(), markersController);
}

// Pause and continue both rebuild the level: nothing of the game in progress survives.
class GamePanelReloadTest : public GamePanelTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Any parameter other than "pause" selects the continue button. The pointers are read at the
  // time of the call, so the button belongs to the level loaded at that moment.
  platform::UiButton& Pressed() { return std::string(GetParam()) == "pause" ? *pauseButton : *continueButton; }
  // The fixture owns the item, so it outlives the level that is thrown away while the item lies in
  // its inventory.
  std::unique_ptr<ObjectData> key = MakeObjectKind("key");
};

TEST_P(GamePanelReloadTest, EitherButtonReloadsTheLevelOntoTheMenu) {
  LoadLevel();
  Frames(1);
  PressStart();
  Frames(1);
  character->Inventory().AddObject(*key);
  markersController->ShowMarker(player->GetTransform(), WorldMarkerType::DefaultTarget, 0.0f);
  // These two guards prove that a slot and a marker are really in use; otherwise the checks for
  // emptiness at the end would pass without a reload.
  ASSERT_FALSE(slots[0]->IsAvailable());
  ASSERT_TRUE(markers[0]->IsActive());
  const platform::Ref<UIManager> before = UIManager::Instance;

  // The press is handled inside the next frame, and the reload is complete when that frame ends:
  // the old manager is gone and the fixture's pointers already refer to the new level.
  Pressed().PressInInputPhase();
  Frames(1);
  EXPECT_FALSE(before.IsLive());
  EXPECT_EQ(UIManager::Instance.Get(), manager);
  // The rebuilt level needs a first frame of its own before it stands on the menu with time
  // stopped.
  Frames(1);
  EXPECT_TRUE(menuObject->ActiveSelf());
  EXPECT_FALSE(gamePanelObject->ActiveSelf());
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);

  PressStart();
  Frames(1);
  for (const InventoryItemUI* slot : slots) EXPECT_TRUE(slot->IsAvailable());
  for (const WorldSpaceMarker* marker : markers) EXPECT_FALSE(marker->IsActive());
  EXPECT_EQ(character->Inventory().ObjectInHands(), nullptr);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, GamePanelReloadTest, ::testing::Values("pause", "continue"));

}  // namespace
