#include "Game Flow/GameOverManager.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<GameOverManager> registration("GameOverManager");

platform::Ref<GameOverManager> GameOverManager::Instance;

void GameOverManager::OnCreate() { Instance = this; }

void GameOverManager::OnPlayerCaptured() {}
