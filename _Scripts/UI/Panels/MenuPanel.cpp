/*
 * Holds scaled time at 0 while the start menu is up and hands over to the game panel. Show wires
 * the button before displaying it; a click runs Hide, which sets the scale back to 1, and then
 * shows the game panel.
 */
#include "UI/Panels/MenuPanel.h"

#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MenuPanel> registration("MenuPanel");

void MenuPanel::DeclareFields(platform::FieldVisitor& f) {
  UiElement::DeclareFields(f);
  f("_startButton", _startButton);
}

void MenuPanel::Show() {
  Init();
  UiElement::Show();
  platform::Trace::Post("menu shown", this);
  platform::Time::SetTimeScale(0.0f);
}

void MenuPanel::Hide() {
  UiElement::Hide();
  platform::Trace::Post("menu hidden", this);
  platform::Time::SetTimeScale(1.0f);
}

void MenuPanel::Init() {
  // Show may run repeatedly; a second subscription would handle one click twice.
  if (_isInit) return;
  _isInit = true;
  _startButton->Clicked.Subscribe(this, &MenuPanel::OnStartButtonClicked);
}

// The game panel's start objects rely on the time scale being 1 already when they activate.
void MenuPanel::OnStartButtonClicked() {
  Hide();
  UIManager::Instance->GamePanel().Show();
}
