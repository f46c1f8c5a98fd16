#include <gtest/gtest.h>

#include "Game Flow/GameOverManager.h"
#include "support/SceneFileTest.h"

namespace {

class GameOverManagerTest : public SceneFileTest {};

TEST_F(GameOverManagerTest, ALevelFileHoldsItAndItIsTheServiceFromItsCreationOn) {
  LoadText(R"({"objects": [{"name": "Game Over", "components": [{"type": "GameOverManager"}]}]})");
  GameOverManager& first = On<GameOverManager>("Game Over");
  EXPECT_EQ(GameOverManager::Instance.Get(), &first);

  LoadText(R"({"objects": [{"name": "Game Over", "components": [{"type": "GameOverManager"}]}]})");
  EXPECT_EQ(GameOverManager::Instance.Get(), &On<GameOverManager>("Game Over")) << "the reloaded level's own";

  engine.UnloadScene();
  EXPECT_FALSE(GameOverManager::Instance.IsLive()) << "one left from an unloaded level tests as absent";
}

}  // namespace
