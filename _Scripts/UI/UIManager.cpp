#include "UI/UIManager.h"

#include "UI/Panels/GamePanel.h"

platform::Ref<UIManager> UIManager::Instance;

GamePanel& UIManager::GamePanel() const { return *_gamePanel; }
