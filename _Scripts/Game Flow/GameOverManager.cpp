#include "Game Flow/GameOverManager.h"

platform::Ref<GameOverManager> GameOverManager::Instance;

void GameOverManager::OnPlayerCaptured() {}
