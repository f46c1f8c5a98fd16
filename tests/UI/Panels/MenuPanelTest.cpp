/*
 * Checks how the menu switches itself, the time scale and the start of the game. The level's first
 * frame shows the menu; pressing start hides it, sets time running, shows the game panel and
 * activates the game-start objects, which write what they see into the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UI/Panels/MenuPanel.h"
#include "platform/core/Time.h"
#include "support/UiLevel.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MenuPanelTest : public UiLevelTest {};

// The game-start objects may rely on running time the moment they switch on.
TEST_F(MenuPanelTest, StartHidesTheMenuAndRestartsTimeBeforeTheGameStartObjectsActivateInOrder) {
  LoadLevel();
  Frames(1);
  // Pressing in the input phase makes the start run within a frame, as a real click would.
  startButton->PressInInputPhase();
  Frames(1);
  EXPECT_THAT(journal.entries,
              ElementsAre("Start Object 1 on: time scale 1.000000, menu hidden, panel shown",
                          "Start Object 2 on: time scale 1.000000, menu hidden, panel shown"));
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_TRUE(gamePanelObject->ActiveSelf());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(MenuPanelTest, ShowingTheMenuTwiceSubscribesTheStartButtonOnce) {
  LoadLevel();
  Frames(1);
  // The first frame has already shown the menu once, so this is the second Show.
  menu->Show();
  EXPECT_EQ(startButton->Clicked.HandlerCount(), 1u);
  PressStart();
  EXPECT_EQ(journal.entries.size(), 2u);
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(MenuPanelTest, ShowingAndHidingSwitchTheMenuAndTheTimeScale) {
  LoadLevel();
  Frames(1);
  menu->Hide();
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  // Hide alone does not open the game panel; that belongs to the start button.
  EXPECT_FALSE(gamePanelObject->ActiveSelf());
  menu->Show();
  EXPECT_TRUE(menuObject->ActiveSelf());
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
}

}  // namespace
