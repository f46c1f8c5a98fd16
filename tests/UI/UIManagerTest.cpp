/*
 * Checks the manager's part in a level's life: its first frame brings up the menu and stops scaled
 * time, and the static Instance refers to the manager of the level now loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UI/UIManager.h"
#include "platform/core/Time.h"
#include "support/UiLevel.h"

using ::testing::IsEmpty;

namespace {

class UIManagerTest : public UiLevelTest {};

TEST_F(UIManagerTest, TheLevelStandsOnTheMenuWithScaledTimeStoppedFromItsFirstFrame) {
  LoadLevel();
  EXPECT_EQ(UIManager::Instance.Get(), manager);
  // Loading alone leaves time running; the stop comes with the first frame.
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(menuObject->ActiveSelf());
  EXPECT_FALSE(gamePanelObject->ActiveSelf());
  Frames(3);
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
  EXPECT_THAT(journal.entries, IsEmpty());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(UIManagerTest, AMenuInactiveInTheSceneIsActivatedByTheFirstFrame) {
  LoadLevel();
  menuObject->SetActive(false);
  Frames(1);
  EXPECT_TRUE(menuObject->ActiveSelf());
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
  EXPECT_EQ(startButton->Clicked.HandlerCount(), 1u);
}

TEST_F(UIManagerTest, TheManagerOfAnUnloadedLevelTestsAsAbsent) {
  LoadLevel();
  const platform::Ref<UIManager> first = UIManager::Instance;
  // The scene is replaced within this call, so the old reference is dead and Instance already
  // renewed without a frame.
  engine.LoadSceneNow(0);
  EXPECT_FALSE(first.IsLive());
  EXPECT_EQ(UIManager::Instance.Get(), manager);
}

}  // namespace
