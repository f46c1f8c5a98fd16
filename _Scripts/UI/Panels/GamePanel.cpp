#include "UI/Panels/GamePanel.h"

void GamePanel::ToggleInventoryPanel() {}
