/*
 * Publishes itself through Instance at creation and shows the menu on its first frame. The panels
 * and the canvas it hands out are the references bound in DeclareFields.
 */
#include "UI/UIManager.h"

#include "UI/Panels/GamePanel.h"
#include "UI/Panels/MenuPanel.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<UIManager> registration("UIManager");

void UIManager::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("GamePanel", _gamePanel);
  f("MenuPanel", _menuPanel);
  f("MainCanvas", _mainCanvas);
}

GamePanel& UIManager::GamePanel() const { return _gamePanel.Require(); }

MenuPanel& UIManager::MenuPanel() const { return _menuPanel.Require(); }

void UIManager::OnCreate() { Instance = this; }

void UIManager::OnFirstFrame() { MenuPanel().Show(); }
